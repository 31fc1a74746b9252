#include "x11grabs.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>
#include <memory>

#define XK_MISCELLANY
#include <X11/keysymdef.h>

namespace hotkey {

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

constexpr auto TableName = "kerfline-hotkey-grabs";
// Pointer-button bits ride along in a key event's state; only the modifier keys matter.
constexpr quint16 ModifierKeyBits = 0xFF;
// Enough for any burst of typing while a press waits for the loop; older notes are dropped.
constexpr size_t MaxLaterKeys = 256;

// Server times are milliseconds that wrap around every 49 days.
bool laterThan(quint64 time, xcb_timestamp_t than) {
    return qint32(quint32(time) - than) > 0;
}

xcb_window_t rootWindow(xcb_connection_t *c) {
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    else
        screen = 0;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem && i < screen; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : XCB_NONE;
}

// Num Lock sits on whichever of Mod1..Mod5 the server's modifier map says.
quint16 numLockMask(xcb_connection_t *c, xcb_key_symbols_t *symbols) {
    if (!symbols)
        return XCB_MOD_MASK_2;
    XcbPtr<xcb_keycode_t> numLock(xcb_key_symbols_get_keycode(symbols, XK_Num_Lock));
    if (!numLock)
        return XCB_MOD_MASK_2;
    XcbPtr<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!map)
        return XCB_MOD_MASK_2;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = codes[mod * perModifier + k];
            if (code == 0)
                continue;
            for (const xcb_keycode_t *n = numLock.get(); *n != XCB_NO_SYMBOL; ++n) {
                if (*n == code)
                    return quint16(1u << mod);
            }
        }
    }
    return XCB_MOD_MASK_2;
}

} // namespace

X11Grabs::X11Grabs(xcb_connection_t *connection, QObject *parent)
    : QObject(parent), m_connection(connection), m_root(rootWindow(connection)),
      m_keySymbols(xcb_key_symbols_alloc(connection)),
      m_numLockMask(numLockMask(connection, m_keySymbols.get())) {
    setObjectName(TableName);
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

X11Grabs *X11Grabs::forApplication() {
    if (!qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    if (auto *table = qGuiApp->findChild<X11Grabs *>(TableName, Qt::FindDirectChildrenOnly))
        return table;
    return new X11Grabs(x11->connection(), qGuiApp);
}

QList<quint16> X11Grabs::lockVariants(quint16 modifiers) const {
    return {modifiers, quint16(modifiers | XCB_MOD_MASK_LOCK), quint16(modifiers | m_numLockMask),
            quint16(modifiers | XCB_MOD_MASK_LOCK | m_numLockMask)};
}

bool X11Grabs::heldHere(xcb_keycode_t keycode, quint16 modifiers) const {
    for (const Grab &g : m_grabs) {
        if (g.holder && g.modifiers == modifiers && g.keycodes.contains(keycode))
            return true;
    }
    return false;
}

bool X11Grabs::grab(QObject *holder, quint32 keySym, quint16 modifiers, std::function<void()> onPress) {
    if (m_root == XCB_NONE || keySym == 0)
        return false;
    QList<xcb_keycode_t> keycodes;
    if (m_keySymbols) {
        XcbPtr<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(m_keySymbols.get(), keySym));
        for (const xcb_keycode_t *c = codes.get(); c && *c != XCB_NO_SYMBOL; ++c) {
            if (!keycodes.contains(*c))
                keycodes << *c;
        }
    }
    if (keycodes.isEmpty())
        return false;
    // The server lets one client grab a combination twice, so this process keeps its own count.
    for (xcb_keycode_t code : keycodes) {
        if (heldHere(code, modifiers))
            return false;
    }

    // Ask for every grab first, then read the answers: one round trip instead of one per grab.
    struct Request {
        xcb_keycode_t keycode;
        quint16 modifiers;
        xcb_void_cookie_t cookie;
    };
    QList<Request> requests;
    for (xcb_keycode_t code : keycodes) {
        for (quint16 mods : lockVariants(modifiers)) {
            requests << Request{code, mods,
                                xcb_grab_key_checked(m_connection, 0, m_root, mods, code, XCB_GRAB_MODE_ASYNC,
                                                     XCB_GRAB_MODE_ASYNC)};
        }
    }
    bool ok = true;
    QList<Request> granted;
    for (const Request &r : requests) {
        // BadAccess: another client holds this combination.
        XcbPtr<xcb_generic_error_t> error(xcb_request_check(m_connection, r.cookie));
        if (error)
            ok = false;
        else
            granted << r;
    }
    if (!ok) {
        for (const Request &r : granted)
            xcb_ungrab_key(m_connection, r.keycode, m_root, r.modifiers);
        xcb_flush(m_connection);
        return false;
    }
    m_grabs.push_back(Grab{holder, keycodes, modifiers, std::move(onPress)});
    return true;
}

void X11Grabs::ungrab(const QList<xcb_keycode_t> &keycodes, quint16 modifiers) {
    for (xcb_keycode_t code : keycodes) {
        for (quint16 mods : lockVariants(modifiers))
            xcb_ungrab_key(m_connection, code, m_root, mods);
    }
    xcb_flush(m_connection);
}

void X11Grabs::release(QObject *holder) {
    for (auto it = m_grabs.begin(); it != m_grabs.end();) {
        if (it->holder == holder || !it->holder) {
            ungrab(it->keycodes, it->modifiers);
            it = m_grabs.erase(it);
        } else {
            ++it;
        }
    }
}

bool X11Grabs::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const quint8 type = event->response_type & ~0x80;
    if (type == XCB_MAPPING_NOTIFY && m_keySymbols) {
        // The keyboard map changed: the next grab looks its key up in the new one.
        xcb_refresh_keyboard_mapping(m_keySymbols.get(),
                                     reinterpret_cast<xcb_mapping_notify_event_t *>(event));
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    // A grab on the root window reports its keys on the root window, whoever has the focus.
    if (key->event != m_root) {
        noteLaterKey(key, type == XCB_KEY_PRESS);
        return false;
    }
    if (type != XCB_KEY_PRESS)
        return false;
    const quint16 state = key->state & ModifierKeyBits & ~(XCB_MOD_MASK_LOCK | m_numLockMask);
    for (const Grab &g : m_grabs) {
        if (g.holder && g.modifiers == state && g.keycodes.contains(key->detail)) {
            // Posted, like the system's hot-key message: the callback runs from the event loop (a
            // modal dialog's included) and shows the handler's errors itself. Should input from
            // after the press reach a widget before the call, the press runs first (eventFilter).
            const quint64 serial = ++m_pressSerial;
            m_pending.push_back(Pending{serial, key->time, g.holder, g.onPress});
            QMetaObject::invokeMethod(
                this, [this, serial] { runPressesUpTo(serial); }, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

void X11Grabs::noteLaterKey(const xcb_key_press_event_t *event, bool press) {
    if (m_pending.empty())
        return;
    if (m_laterKeys.size() == MaxLaterKeys)
        m_laterKeys.pop_front();
    m_laterKeys.push_back(LaterKey{m_pressSerial, event->time, event->detail, press});
}

void X11Grabs::runPressesUpTo(quint64 serial) {
    // One at a time off the front: a callback may run a dialog's loop, which comes back here.
    while (!m_pending.empty() && m_pending.front().serial <= serial) {
        const Pending press = std::move(m_pending.front());
        m_pending.pop_front();
        std::erase_if(m_laterKeys, [&press](const LaterKey &k) { return k.after <= press.serial; });
        if (press.holder)
            press.onPress();
    }
}

bool X11Grabs::eventFilter(QObject *, QEvent *event) {
    if (m_pending.empty())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The key as the native filter saw it: its place among the presses is known exactly,
        // also when it came in the same millisecond.
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool press = event->type() != QEvent::KeyRelease;
        const auto seen = std::find_if(m_laterKeys.begin(), m_laterKeys.end(), [&](const LaterKey &k) {
            return k.press == press && k.keycode == key->nativeScanCode() &&
                   k.time == quint32(key->timestamp());
        });
        if (seen != m_laterKeys.end()) {
            runPressesUpTo(seen->after);
            return false;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    // Otherwise the server's time tells: the presses from before it run first.
    const quint64 time = static_cast<const QInputEvent *>(event)->timestamp();
    quint64 upTo = 0;
    for (const Pending &p : m_pending) {
        if (laterThan(time, p.time))
            upTo = p.serial;
    }
    if (upTo)
        runPressesUpTo(upTo);
    return false;
}

} // namespace hotkey
