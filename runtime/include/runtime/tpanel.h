#pragma once

#include <QColor>
#include <QWidget>

// The class library's panel: a face of its own colour framed by an outer and an inner bevel of
// one width, with an optional centred caption. Children inherit the face colour.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    enum Bevel { None, Lowered, Raised };
    Q_ENUM(Bevel)

    // The class library's button face (clBtnFace).
    static QColor btnFace() { return QColor(0xF0, 0xF0, 0xF0); }

    explicit TPanel(QWidget *parent = nullptr);

    Bevel bevelOuter() const { return m_outer; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_inner; }
    void setBevelInner(Bevel bevel);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The area inside both bevels, where docked children and the caption go.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_outer = Raised;
    Bevel m_inner = None;
    int m_bevelWidth = 1;
    QColor m_color = btnFace();
    QString m_caption;
};
