#pragma once

#include "preview_settings.h"

#include <QWidget>

namespace vpe {

// A ruler along one edge of the paper view, counting from the page's edge.
class Ruler : public QWidget {
    Q_OBJECT
public:
    explicit Ruler(Qt::Orientation orientation, QWidget *parent = nullptr);

    // origin: where the page's edge is, in the ruler's pixels; pageLength: the page's length in pixels.
    void setScale(qreal origin, qreal pageLength, qreal pixelsPerInch);
    void setUnit(RulerUnit unit);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation orientation_;
    qreal origin_ = 0;
    qreal pageLength_ = 0;
    qreal pixelsPerInch_ = 96;
    RulerUnit unit_ = RulerUnit::Centimetre;
};

} // namespace vpe
