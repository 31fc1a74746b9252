#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace hotkey {

// The process's key grabs on the X root window, and the native event filter that hands each
// grabbed key press to the object that holds the grab. One table per application object, so
// that two holders in one process cannot share a combination either.
class X11Grabs : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The application's table, made on first use; nullptr when the platform is not X11.
    static X11Grabs *forApplication();

    // Grabs the key that produces keySym with exactly the given core modifiers, whatever Num Lock
    // and Caps Lock say. onPress runs, posted to holder's thread, for each press. False when the
    // combination is held already (by this process or another client) or no key produces keySym;
    // nothing stays grabbed then.
    bool grab(QObject *holder, quint32 keySym, quint16 modifiers, std::function<void()> onPress);
    void release(QObject *holder);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab {
        QPointer<QObject> holder;
        QList<xcb_keycode_t> keycodes;
        quint16 modifiers;
        std::function<void()> onPress;
    };

    X11Grabs(xcb_connection_t *connection, QObject *parent);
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
};

} // namespace hotkey
