#pragma once

// One wait budget for every test: the C++ cases wait as long as the shell cases do (KERFLINE_X11_WAIT
// seconds, 20 by default), so a loaded machine or a sanitized build gets the same allowance
// everywhere. A wait that passes still returns as soon as its condition holds.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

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

// Processes events until the condition holds; false once the time (the budget) is spent.
template <typename Condition> bool until(Condition &&condition, int timeout = ms()) {
    return QTest::qWaitFor(std::forward<Condition>(condition), timeout);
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

namespace detail {
// Ends the popups and modal dialogs open now, innermost first; whether there were any.
inline bool endPopupsAndModals() {
    bool ended = false;
    for (int round = 0; round < 10; ++round) {
        QWidget *open = QApplication::activePopupWidget();
        if (!open)
            open = QApplication::activeModalWidget();
        if (!open)
            break;
        ended = true;
        if (auto *dialog = qobject_cast<QDialog *>(open))
            dialog->reject();
        if (open->isVisible())
            open->close();
        if (open->isVisible())
            open->hide();
        QCoreApplication::processEvents();
    }
    return ended;
}
} // namespace detail

// Ends what a case left on the screen: popups and modal dialogs first, then every top-level window,
// and waits until the server has taken them off, so the next case starts with none.
inline void closeLeftWindows() {
    detail::endPopupsAndModals();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QPointer<QWidget> shown = widget;
        if (shown && shown->isVisible())
            shown->close();
        // A window that refuses to close is still taken off the screen.
        if (shown && shown->isVisible())
            shown->hide();
    }
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            window->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    until([] {
        for (const QWindow *window : QGuiApplication::topLevelWindows())
            if (window->isExposed())
                return false;
        return true;
    });
}

// Ends a modal dialog or popup still open once the budget is spent, so that a nested event loop a
// case runs (a dialog's exec(), a menu) cannot hold the test until ctest's limit. Lives for the case.
class ModalGuard {
public:
    explicit ModalGuard(int timeout = ms()) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (detail::endPopupsAndModals())
                qWarning("waitbudget: ended a modal dialog or popup still open after the budget");
        });
        m_timer.start(timeout);
    }

private:
    QTimer m_timer;
};

namespace detail {
// A QTRY_* wait: ends early when the case has failed meanwhile (in an event handler, or in a helper
// that returned), and says so when the time ran out.
template <typename Condition> void tryFor(Condition &&holds, int timeout, const char *expression) {
    if (!QTest::qWaitFor([&] { return QTest::currentTestFailed() || holds(); }, timeout))
        qWarning("waitbudget: %s did not hold within %d ms", expression, timeout);
}
} // namespace detail

} // namespace waitbudget

// Qt Test's QTRY_* with the shared budget in place of its 5 s default. Unlike those they fail when
// the time is up instead of waiting twice as long again to tell how long would have done: a failing
// case ends within its budget, well inside ctest's limit.
#define TRY_VERIFY_WITHIN(expr, timeout)                                                                     \
    do {                                                                                                     \
        waitbudget::detail::tryFor([&]() -> bool { return bool(expr); }, (timeout), #expr);                  \
        QVERIFY(expr);                                                                                       \
    } while (false)
#define TRY_VERIFY(expr) TRY_VERIFY_WITHIN(expr, waitbudget::ms())
#define TRY_VERIFY2(expr, message)                                                                           \
    do {                                                                                                     \
        waitbudget::detail::tryFor([&]() -> bool { return bool(expr); }, waitbudget::ms(), #expr);           \
        QVERIFY2(expr, message);                                                                             \
    } while (false)
#define TRY_COMPARE(actual, expected)                                                                        \
    do {                                                                                                     \
        waitbudget::detail::tryFor([&]() -> bool { return (actual) == (expected); }, waitbudget::ms(),       \
                                   #actual " == " #expected);                                                \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)
