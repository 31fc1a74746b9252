#pragma once

#include <QScrollBar>

// The floor's slider: Qt's scroll bar.
class TScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
};
