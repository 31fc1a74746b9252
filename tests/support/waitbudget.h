#pragma once

// One wait budget for every test: the C++ cases wait as long as the shell cases do (KERFLINE_X11_WAIT
// seconds, 20 by default), so a loaded machine or a sanitized build gets the same allowance
// everywhere. A wait that passes still returns as soon as its condition holds.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace waitbudget {

// The budget in milliseconds.
inline int ms() {
    static const int budget = [] {
        bool ok = false;
        const double seconds = qEnvironmentVariable("KERFLINE_X11_WAIT").toDouble(&ok);
        return ok && seconds > 0 ? int(seconds * 1000) : 20000;
    }();
    return budget;
}

inline bool until(const std::function<bool()> &condition) {
    return QTest::qWaitFor(condition, ms());
}
inline bool windowExposed(QWidget *widget) {
    return QTest::qWaitForWindowExposed(widget, ms());
}
inline bool windowExposed(QWindow *window) {
    return QTest::qWaitForWindowExposed(window, ms());
}
inline bool windowActive(QWidget *widget) {
    return QTest::qWaitForWindowActive(widget, ms());
}
inline bool windowActive(QWindow *window) {
    return QTest::qWaitForWindowActive(window, ms());
}

// Ends what a case left on the screen: popups and modal dialogs first (a nested loop of theirs would
// hold the next case), then every top-level window, so the next case starts with none.
inline void closeLeftWindows() {
    for (int round = 0; round < 10; ++round) {
        bool closedOne = false;
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            closedOne = true;
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
            closedOne = true;
        }
        if (!closedOne)
            break;
        QCoreApplication::processEvents();
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QPointer<QWidget> shown = widget;
        if (shown && shown->isVisible())
            shown->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace waitbudget

// Qt Test's QTRY_* with the shared budget in place of its 5 s default.
#define TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, waitbudget::ms())
#define TRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, waitbudget::ms())
#define TRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, waitbudget::ms())
