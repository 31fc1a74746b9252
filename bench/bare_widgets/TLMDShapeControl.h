#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

// The floor's pattern display: a white blank with a one-pixel outline and the caption's outline
// from Qt's own text path, set at the blank's top-left corner.
class TLMDShapeControl : public QWidget {
public:
    using QWidget::QWidget;

    void setPattern(const QFont &font, const QString &text) {
        m_font = font;
        m_text = text;
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (m_text.isEmpty())
            return;
        QPainterPath path;
        path.addText(QPointF(1, 1 + QFontMetrics(m_font).ascent()), m_font, m_text);
        painter.setClipRect(rect().adjusted(1, 1, -1, -1));
        painter.strokePath(path, QPen(Qt::black, 0));
    }

private:
    QFont m_font;
    QString m_text;
};
