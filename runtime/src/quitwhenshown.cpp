#include "runtime/quitwhenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace runtime {

QuitWhenShown::QuitWhenShown(QWidget &window) {
    if (qEnvironmentVariableIsSet("KERFLINE_QUIT_WHEN_SHOWN"))
        window.installEventFilter(this);
}

// The whole window is painted in one pass; the quit comes after it.
bool QuitWhenShown::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QObject::eventFilter(watched, event);
}

} // namespace runtime
