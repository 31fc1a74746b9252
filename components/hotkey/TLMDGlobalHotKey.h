#pragma once

#include <QObject>
#include <Qt>

// A system-wide hot key: while it holds its combination, a press of it anywhere on the
// display runs keyDown, whichever program has the keyboard focus, and the focused program
// does not get the keystroke. On X11 it is a key grab on the root window; on a platform
// without X11 nothing is registered.
class TLMDGlobalHotKey : public QObject {
    Q_OBJECT
    Q_PROPERTY(quint16 HotKey READ hotKey WRITE setHotKey)
    Q_PROPERTY(bool Active READ isActive WRITE setActive)
public:
    explicit TLMDGlobalHotKey(QObject *parent = nullptr);
    ~TLMDGlobalHotKey() override;

    // A shortcut value: virtual-key code in the low 13 bits, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
    // Setting it registers the combination when the component is active. A combination that
    // cannot be registered (held elsewhere, no such key, no X11) stays without effect, silently.
    quint16 hotKey() const { return m_hotKey; }
    void setHotKey(quint16 value);

    bool isActive() const { return m_active; }
    void setActive(bool active);

    // Whether this component holds its combination with the system now.
    bool isRegistered() const { return m_registered; }

signals:
    // The combination was pressed; key and shift state are those of the HotKey value.
    void keyDown(quint16 key, Qt::KeyboardModifiers shift);

private:
    void registerCombination();
    void unregisterCombination();

    quint16 m_hotKey = 0;
    bool m_active = true;
    bool m_registered = false;
};
