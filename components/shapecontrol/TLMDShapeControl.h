#pragma once

#include <QWidget>

// The rounded-rectangle shape control that draws the stencil pattern.
class TLMDShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit TLMDShapeControl(QWidget *parent = nullptr);
};
