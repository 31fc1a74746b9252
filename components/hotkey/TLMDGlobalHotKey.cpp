#include "TLMDGlobalHotKey.h"

#include "shortcut.h"
#include "x11grabs.h"

#include "runtime/handler.h"

#include <QGuiApplication>

TLMDGlobalHotKey::TLMDGlobalHotKey(QObject *parent) : QObject(parent) {}

TLMDGlobalHotKey::~TLMDGlobalHotKey() {
    unregisterCombination();
}

void TLMDGlobalHotKey::setHotKey(quint16 value) {
    if (value == m_hotKey)
        return;
    unregisterCombination();
    m_hotKey = value;
    if (m_active)
        registerCombination();
}

void TLMDGlobalHotKey::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    if (m_active)
        registerCombination();
    else
        unregisterCombination();
}

void TLMDGlobalHotKey::registerCombination() {
    const hotkey::Shortcut shortcut = hotkey::decodeShortcut(m_hotKey);
    const quint32 keySym = hotkey::keySymForVirtualKey(shortcut.key);
    if (keySym == 0)
        return;
    auto *grabs = hotkey::X11Grabs::forApplication();
    if (!grabs)
        return;
    // The press arrives from the event loop: its handler's error is shown here, not passed into Qt.
    m_registered = grabs->grab(this, keySym, hotkey::x11ModifierMask(shortcut.modifiers), [this, shortcut] {
        runtime::runHandler([&] { emit keyDown(shortcut.key, shortcut.modifiers); });
    });
}

void TLMDGlobalHotKey::unregisterCombination() {
    if (!m_registered)
        return;
    m_registered = false;
    // Once the application object is on its way out the display connection goes with it, and
    // the server drops the client's grabs then.
    if (!qGuiApp)
        return;
    if (auto *grabs = hotkey::X11Grabs::forApplication())
        grabs->release(this);
}
