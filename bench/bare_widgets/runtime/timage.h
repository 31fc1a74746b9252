#pragma once

#include <QLabel>
#include <QPixmap>

// The floor's picture: a label showing the picture from the top-left corner, or stretched.
class TImage : public QLabel {
public:
    explicit TImage(QWidget *parent = nullptr) : QLabel(parent) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    void setPicture(const QString &path) { setPixmap(QPixmap(path)); }
    void setStretch(bool on) { setScaledContents(on); }
};
