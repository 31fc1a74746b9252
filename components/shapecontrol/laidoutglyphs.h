#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <unordered_map>
#include <utility>
#include <vector>

// The outlines of text that Qt lays out whole (shaped text, or text with characters of another
// face), placed as QPainterPath::addText places them, but only of the glyphs whose outlines can
// reach a given area: a long line costs its layout, not a path of every glyph in it. Each glyph's
// box is taken once and kept, its outline only once it has shown.
class LaidOutGlyphs {
public:
    // Adds what path.addText(x, baseline, font, run) would add of run (no tabs, no line breaks),
    // leaving out the glyphs whose outlines lie wholly outside reach.
    void addRun(QPainterPath &path, const QFont &font, const QString &run, qreal x, qreal baseline,
                const QRectF &reach);

private:
    struct Outline {
        QRectF box; // the control points' box around the pen on the baseline
        bool inked = false;
        QPainterPath path; // kept once the glyph has shown
    };
    Outline &outline(const QRawFont &face, quint32 glyph);

    std::vector<std::pair<QRawFont, std::unordered_map<quint32, Outline>>> m_faces;
};
