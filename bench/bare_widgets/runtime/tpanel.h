#pragma once

#include <QFrame>
#include <QPainter>

// The floor's panel: Qt's own raised or sunken panel frame on a face of its colour, which the
// children inherit, and a centred caption.
class TPanel : public QFrame {
public:
    enum Bevel { None, Lowered, Raised };

    explicit TPanel(QWidget *parent = nullptr) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setAutoFillBackground(true);
        setColor(QColor(0xF0, 0xF0, 0xF0));
    }

    void setBevelOuter(Bevel bevel) { setFrameShadow(bevel == Lowered ? QFrame::Sunken : QFrame::Raised); }
    void setBevelWidth(int width) { setLineWidth(width); }
    void setColor(const QColor &color) {
        QPalette face = palette();
        face.setColor(QPalette::Window, color);
        setPalette(face);
    }
    void setCaption(const QString &caption) { m_caption = caption; }

protected:
    void paintEvent(QPaintEvent *event) override {
        QFrame::paintEvent(event);
        if (m_caption.isEmpty())
            return;
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};
