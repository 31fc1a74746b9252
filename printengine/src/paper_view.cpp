/*
 * Draws the page to scale on a grey desk, with the paper set desk pixels in from the widget's
 * corner and a shadow offset below and to the right. The widget's fixed size is the page plus a
 * desk margin on every side, and any zoom or page change resizes it and then repaints.
 */
#include "paper_view.h"

#include <QPainter>

#include <cmath>

namespace vpe {
namespace {

constexpr int desk = 24;
constexpr int shadow = 4;

} // namespace

PaperView::PaperView(std::shared_ptr<const Page> page, QWidget *parent)
    : QWidget(parent), page_(std::move(page)) {
    setAutoFillBackground(false);
    updateSize();
}

void PaperView::setZoom(qreal zoom) {
    zoom_ = zoom;
    updateSize();
    update();
}

QRectF PaperView::pageRect() const {
    const QSizeF size = page_->sizeInPoints() * (pixelsPerInch() / pointsPerInch);
    return {QPointF(desk, desk), size};
}

void PaperView::pageChanged() {
    updateSize();
    update();
}

void PaperView::updateSize() {
    const QRectF page = pageRect();
    // At zoom 1, an A4 page of 595.28 by 841.89 points is 793.7 by 1122.5 pixels, so the widget is
    // 794+48 by 1123+48, or 842 by 1171.
    setFixedSize(static_cast<int>(std::ceil(page.width())) + 2 * desk,
                 static_cast<int>(std::ceil(page.height())) + 2 * desk);
}

void PaperView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QRectF page = pageRect();
    painter.fillRect(page.translated(shadow, shadow), QColor(64, 64, 64));
    painter.fillRect(page, Qt::white);
    painter.setClipRect(page);
    painter.translate(page.topLeft());
    paintPage(painter, *page_, pixelsPerInch() / pointsPerInch);
}

} // namespace vpe
