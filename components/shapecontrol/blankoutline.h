#pragma once

#include <QColor>

#include <vector>

class QPainter;

// The blank's rounded rectangle, rasterised the way the platform's rounded-rectangle primitive
// does it: right and bottom exclusive, corners quarter ellipses c x c, drawn without smoothing.
class BlankOutline {
public:
    // Computes the rows for a W x H blank with outline width w and corner size c.
    void compute(int width, int height, int outlineWidth, int corner);

    int corner() const { return m_corner; }

    // The outline (when w > 0) in lineColor with fillColor inside; only the fill when w = 0, one
    // pixel short in each direction. Pixels outside the shape are left alone.
    void paint(QPainter &painter, const QColor &lineColor, const QColor &fillColor) const;

    // The filled columns of one row, both ends included; first > last for none.
    struct Span {
        int first;
        int last;
    };

private:
    Span rowSpan(int row) const;

    int m_left = 0;
    int m_top = 0;
    int m_right = 0;  // exclusive
    int m_bottom = 0; // exclusive
    int m_corner = 0;
    bool m_outlined = false;
    // Inset of each corner row from the left edge, for the rows within a corner's reach.
    std::vector<int> m_cornerInset;
};
