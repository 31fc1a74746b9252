/*
 * A widget painted as a rectangle in the pen colour, with the brush colour inside it, inset by the
 * pen width. A width of 0 still draws a 1-pixel edge.
 */
#include "runtime/tshape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent) {}

void TShape::setBrushColor(const QColor &color) {
    m_brush = color;
    update();
}

void TShape::setPenColor(const QColor &color) {
    m_pen = color;
    update();
}

void TShape::setPenWidth(int width) {
    m_penWidth = qMax(0, width);
    update();
}

void TShape::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const int w = qMax(1, m_penWidth);
    p.fillRect(rect(), m_pen);
    p.fillRect(rect().adjusted(w, w, -w, -w), m_brush);
}
