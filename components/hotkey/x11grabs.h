#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace hotkey {

// The process's key grabs on the X root window, and the native event filter that hands each
// grabbed key press to the object that holds the grab. One table per application object, so
// that two holders in one process cannot share a combination either.
//
// A press's callback runs from the event loop, but always before any input that the server
// reported after the press: Qt reads all waiting X events in one pass and delivers the input
// among them before the loop gets to posted calls, so a key typed right after a hot key would
// otherwise reach the widget that had the focus before the hot key moved it.
class X11Grabs : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The application's table, made on first use; nullptr when the platform is not X11.
    static X11Grabs *forApplication();

    // Grabs the key that produces keySym with exactly the given core modifiers, whatever Num Lock
    // and Caps Lock say. onPress runs from the application's event loop for each press, while
    // holder lives. False when the combination is held already (by this process or another
    // client) or no key produces keySym; nothing stays grabbed then.
    bool grab(QObject *holder, quint32 keySym, quint16 modifiers, std::function<void()> onPress);
    void release(QObject *holder);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    // Watches the application's input events: one that came after a press runs its callback first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Grab {
        QPointer<QObject> holder;
        QList<xcb_keycode_t> keycodes;
        quint16 modifiers;
        std::function<void()> onPress;
    };

    // A grabbed press whose callback has not run yet.
    struct Pending {
        quint64 serial;
        xcb_timestamp_t time;
        QPointer<QObject> holder;
        std::function<void()> onPress;
    };
    // A key event for one of the process's windows that the server reported after the press
    // numbered `after`: when Qt delivers it, the presses up to that one run first.
    struct LaterKey {
        quint64 after;
        xcb_timestamp_t time;
        xcb_keycode_t keycode;
        bool press;
    };

    X11Grabs(xcb_connection_t *connection, QObject *parent);
    void noteLaterKey(const xcb_key_press_event_t *event, bool press);
    void runPressesUpTo(quint64 serial);
    QList<quint16> lockVariants(quint16 modifiers) const;
    bool heldHere(xcb_keycode_t keycode, quint16 modifiers) const;
    void ungrab(const QList<xcb_keycode_t> &keycodes, quint16 modifiers);

    struct KeySymbolsFree {
        void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
    };

    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_NONE;
    // The server's keyboard map, asked for once and kept up to date by its change notices.
    std::unique_ptr<xcb_key_symbols_t, KeySymbolsFree> m_keySymbols;
    quint16 m_numLockMask = 0;
    std::vector<Grab> m_grabs;
    std::deque<Pending> m_pending;
    std::deque<LaterKey> m_laterKeys;
    quint64 m_pressSerial = 0;
};

} // namespace hotkey
