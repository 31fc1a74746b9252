/*
 * An event filter that takes key presses from each slider passed to watch and turns the arrow,
 * page, Home and End keys into slider actions; other events and keys go on to the slider
 * unchanged.
 */
#include "SliderKeys.h"

#include <QAbstractSlider>
#include <QKeyEvent>

void SliderKeys::watch(QAbstractSlider *slider) {
    slider->installEventFilter(this);
}

bool SliderKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *slider = qobject_cast<QAbstractSlider *>(watched);
    if (!slider)
        return false;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    // Left and Up both step down, and Right and Down both step up.
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    // The action goes through setValue: clamp, compare, store, then valueChanged once.
    slider->triggerAction(action);
    event->accept();
    // Returning true consumes the press, so the slider's own key handling does not also run.
    return true;
}
