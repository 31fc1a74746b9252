#include "runtime/tscrollbar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

TScrollBar::TScrollBar(QWidget *parent) : QScrollBar(parent) {}

QRect TScrollBar::focusMark() const {
    if (!hasFocus())
        return {};
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void TScrollBar::paintEvent(QPaintEvent *event) {
    QScrollBar::paintEvent(event);
    const QRect thumb = focusMark();
    if (thumb.isEmpty())
        return;
    QPainter painter(this);
    // The highlight colour, a shade darker, as the style outlines a focused slider's handle; two
    // lines, so that the mark shows on any thumb.
    painter.setPen(palette().color(QPalette::Highlight).darker(125));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    painter.drawRect(thumb.adjusted(1, 1, -2, -2));
}

// Qt repaints a scroll bar only where it changed: the mark comes and goes with the focus.
void TScrollBar::focusInEvent(QFocusEvent *event) {
    QScrollBar::focusInEvent(event);
    update();
}

void TScrollBar::focusOutEvent(QFocusEvent *event) {
    QScrollBar::focusOutEvent(event);
    update();
}
