#pragma once

#include "page.h"

#include <QWidget>

#include <memory>

namespace vpe {

// The page drawn to scale on a grey desk, as it will come out of the printer.
class PaperView : public QWidget {
    Q_OBJECT
public:
    explicit PaperView(std::shared_ptr<const Page> page, QWidget *parent = nullptr);

    // 1.0 shows the page at its real size on a 96 dpi screen.
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    qreal pixelsPerInch() const { return 96.0 * zoom_; }
    // Where the page lies in this widget.
    QRectF pageRect() const;
    void pageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSize();

    std::shared_ptr<const Page> page_;
    qreal zoom_ = 1.0;
};

} // namespace vpe
