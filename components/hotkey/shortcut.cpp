/*
 * Turns a shortcut value into its key and modifiers, then maps these to X11: a keysym for the key,
 * found by range or by table, and the core modifier bits. A key with no mapping gives keysym 0,
 * which the hot key takes as a combination it cannot register.
 */
#include "shortcut.h"

#include <xcb/xproto.h>

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

namespace hotkey {

Shortcut decodeShortcut(quint16 value) {
    Shortcut s;
    // Example: 0x6041 gives key 0x41 ('A') plus Ctrl (0x4000) and Shift (0x2000), that is
    // Ctrl+Shift+A.
    s.key = value & ShortcutKeyMask;
    if (value & ShortcutShift)
        s.modifiers |= Qt::ShiftModifier;
    if (value & ShortcutCtrl)
        s.modifiers |= Qt::ControlModifier;
    if (value & ShortcutAlt)
        s.modifiers |= Qt::AltModifier;
    return s;
}

quint32 keySymForVirtualKey(quint16 key) {
    // Letters are their upper-case character codes; the grab is on the key itself, so the
    // unshifted keysym names it.
    if (key >= 'A' && key <= 'Z')
        return XK_a + (key - 'A');
    if (key >= '0' && key <= '9')
        return XK_0 + (key - '0');
    // VK_F1 .. VK_F24
    if (key >= 0x70 && key <= 0x87)
        return XK_F1 + (key - 0x70);
    switch (key) {
    case 0x08:
        return XK_BackSpace;
    case 0x09:
        return XK_Tab;
    case 0x0D:
        return XK_Return;
    case 0x1B:
        return XK_Escape;
    case 0x20:
        return XK_space;
    case 0x21:
        return XK_Prior;
    case 0x22:
        return XK_Next;
    case 0x23:
        return XK_End;
    case 0x24:
        return XK_Home;
    case 0x25:
        return XK_Left;
    case 0x26:
        return XK_Up;
    case 0x27:
        return XK_Right;
    case 0x28:
        return XK_Down;
    case 0x2D:
        return XK_Insert;
    case 0x2E:
        return XK_Delete;
    default:
        // Any code outside the ranges and cases above yields 0.
        return 0;
    }
}

quint16 x11ModifierMask(Qt::KeyboardModifiers modifiers) {
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    // Alt is put on Mod1 without asking the server's modifier map, unlike Num Lock, whose bit the
    // grab table looks up.
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    return mask;
}

} // namespace hotkey
