#pragma once

#include <QLabel>
#include <QPixmap>

// The floor's framed picture: a label in a raised panel frame, its picture stretched inside.
class TLMDNImage : public QLabel {
public:
    explicit TLMDNImage(QWidget *parent = nullptr) : QLabel(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setScaledContents(true);
    }

    void setPicture(const QString &path) { setPixmap(QPixmap(path)); }
};
