#pragma once

#include <QObject>

class QAbstractSlider;

// The keyboard of a horizontal slider as the designer's users know it: Left and Up step back,
// Right and Down step on, Page Up and Page Down step by a page, Home and End go to the ends.
// Qt's scroll bar turns some of these round (its arrow keys follow scrolling, not the value),
// so the slider's own key handling is replaced for these keys.
class SliderKeys : public QObject {
    Q_OBJECT
public:
    explicit SliderKeys(QObject *parent) : QObject(parent) {}
    void watch(QAbstractSlider *slider);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
