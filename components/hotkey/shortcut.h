#pragma once

#include <Qt>
#include <QtGlobal>

namespace hotkey {

// A class-library shortcut value: the virtual-key code in the low 13 bits, plus
// 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt.
struct Shortcut {
    quint16 key = 0;
    Qt::KeyboardModifiers modifiers;

    friend bool operator==(const Shortcut &, const Shortcut &) = default;
};

inline constexpr quint16 ShortcutKeyMask = 0x1FFF;
inline constexpr quint16 ShortcutShift = 0x2000;
inline constexpr quint16 ShortcutCtrl = 0x4000;
inline constexpr quint16 ShortcutAlt = 0x8000;

Shortcut decodeShortcut(quint16 value);

// The X keysym that stands for a virtual-key code, or 0 when there is none here.
quint32 keySymForVirtualKey(quint16 key);

// The X core modifier bits (Shift, Control, Mod1 for Alt) for the shortcut's modifiers.
quint16 x11ModifierMask(Qt::KeyboardModifiers modifiers);

} // namespace hotkey
