#include "TLMDLabel.h"

#include <QPainter>

TLMDLabel::TLMDLabel(QWidget *parent) : QWidget(parent) {}

void TLMDLabel::setCaption(const QString &caption) {
    m_caption = caption;
    update();
}

void TLMDLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Turn the coordinate system so that x runs up the control; the text then reads upwards.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
