/*
 * Runs the picture control. Setting the path loads the picture and repaints it stretched inside a
 * one-pixel raised bevel. A left press followed by a release over the control emits clicked.
 */
#include "TLMDNImage.h"

#include "runtime/bevel.h"
#include "runtime/picture.h"

#include <QMouseEvent>
#include <QPainter>

TLMDNImage::TLMDNImage(QWidget *parent) : QWidget(parent) {}

void TLMDNImage::setPicture(const QString &path) {
    m_path = path;
    m_image = runtime::loadPicture(path);
    update();
}

void TLMDNImage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The bevel is painted even without a picture; the returned rectangle is where the picture is
    // stretched.
    const QRect inner = runtime::drawBevel(p, rect(), true, 1);
    if (m_image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(inner, m_image);
}

void TLMDNImage::mousePressEvent(QMouseEvent *event) {
    // Any other button clears the flag, so a right press followed by a left release is no click.
    m_pressed = event->button() == Qt::LeftButton;
}

void TLMDNImage::mouseReleaseEvent(QMouseEvent *event) {
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}
