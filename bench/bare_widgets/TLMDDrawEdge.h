#pragma once

#include <QFrame>

// The floor's etched edge: Qt's sunken box frame.
class TLMDDrawEdge : public QFrame {
public:
    explicit TLMDDrawEdge(QWidget *parent = nullptr) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Sunken);
    }
};
