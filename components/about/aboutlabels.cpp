/*
 * Draws the about box's two label kinds. The sunken label paints its text twice, first in the
 * light colour one pixel down and right, then in the dark colour on top. The mail link is a blue,
 * underlined label with a pointing cursor that emits clicked on a left release inside it.
 */
#include "aboutlabels.h"

#include <QMouseEvent>
#include <QPainter>

namespace about {

SunkenLabel::SunkenLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

QSize SunkenLabel::sizeHint() const {
    // The extra pixel each way makes room for the light copy, which sits one pixel down and to the
    // right.
    return QLabel::sizeHint() + QSize(1, 1);
}

void SunkenLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(font());
    // One pixel is cut from the right and bottom so that the shifted light copy still fits inside
    // the contents.
    const QRect area = contentsRect().adjusted(0, 0, -1, -1);
    const int flags = int(alignment()) | Qt::TextSingleLine;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(area.translated(1, 1), flags, text());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(area, flags, text());
}

MailLink::MailLink(const QString &address, QWidget *parent) : QLabel(address, parent) {
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void MailLink::mouseReleaseEvent(QMouseEvent *event) {
    // A release after dragging off the label falls outside rect() and is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace about
