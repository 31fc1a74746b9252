/*
 * A panel that fills itself with its colour, then draws the outer bevel and then the inner one,
 * each shrinking the area left. A centred single-line caption goes in what remains, and clientRect
 * reports the same inset without painting.
 */
#include "runtime/tpanel.h"

#include "runtime/bevel.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : QWidget(parent) {
    // The face covers the whole panel: the window behind it never repaints for it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Also copies the starting colour into the palette's Window role.
    setColor(m_color);
}

void TPanel::setBevelOuter(Bevel bevel) {
    m_outer = bevel;
    update();
}

void TPanel::setBevelInner(Bevel bevel) {
    m_inner = bevel;
    update();
}

void TPanel::setBevelWidth(int width) {
    // Widths below 1 become 1.
    m_bevelWidth = qMax(1, width);
    update();
}

void TPanel::setColor(const QColor &color) {
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    update();
}

void TPanel::setCaption(const QString &caption) {
    m_caption = caption;
    update();
}

QRect TPanel::clientRect() const {
    int inset = 0;
    // Two bevels of width 3 inset 6 pixels on each side.
    if (m_outer != None)
        inset += m_bevelWidth;
    if (m_inner != None)
        inset += m_bevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), m_color);
    QRect r = rect();
    if (m_outer != None)
        r = runtime::drawBevel(p, r, m_outer == Raised, m_bevelWidth);
    if (m_inner != None)
        r = runtime::drawBevel(p, r, m_inner == Raised, m_bevelWidth);
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}
