/*
 * A widget that shows a picture, loaded from a path or given as an image. It is drawn at the top
 * left at its own size, or stretched over the whole widget, and nothing is drawn for a null image.
 */
#include "runtime/timage.h"

#include "runtime/picture.h"

#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::setPicture(const QString &path) {
    m_path = path;
    setImage(runtime::loadPicture(path));
}

void TImage::setImage(const QImage &image) {
    m_image = image;
    update();
}

void TImage::setStretch(bool on) {
    m_stretch = on;
    update();
}

void TImage::paintEvent(QPaintEvent *) {
    if (m_image.isNull())
        return;
    QPainter p(this);
    if (m_stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_image);
    } else {
        p.drawImage(0, 0, m_image);
    }
}
