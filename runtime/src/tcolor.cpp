/*
 * Turns a stored colour into a QColor. A value that isSystem() accepts is looked up by its low
 * byte in the active group of the application palette. Any other value is unpacked as red, green
 * and blue from its three low bytes.
 */
#include "runtime/tcolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace runtime {

namespace {

// The system colour indices the programs use, mapped onto the palette's roles.
QPalette::ColorRole roleOf(quint32 index) {
    // Index 8, and any index not listed, falls back to the window text role.
    switch (index) {
    case 5:
        return QPalette::Base;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 18:
        return QPalette::ButtonText;
    case 8:
    default:
        return QPalette::WindowText;
    }
}

} // namespace

QColor TColor::resolve() const {
    if (isSystem()) {
        // Without a GUI application there is no application palette, so a default QPalette answers
        // instead.
        const QPalette palette = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                     ? QGuiApplication::palette()
                                     : QPalette();
        return palette.color(QPalette::Active, roleOf(m_value & 0xFFu));
    }
    // Red is the lowest byte: 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
    return QColor(int(m_value & 0xFFu), int(m_value >> 8 & 0xFFu), int(m_value >> 16 & 0xFFu));
}

} // namespace runtime
