#pragma once

#include <QWidget>

// The component pack's edge control, as the windows use it: an etched edge on all four sides.
class TLMDDrawEdge : public QWidget {
    Q_OBJECT
public:
    explicit TLMDDrawEdge(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
