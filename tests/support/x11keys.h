#pragma once

// Real key presses and a second X client, for the in-process tests on a real X server.

#include <QList>
#include <QPoint>
#include <QProcess>
#include <QStringList>

#include <functional>

namespace x11test {

// The designer's seven hot keys, as their HotKey values.
inline const QList<int> WindowKeys = {16454, 16471, 16456, 16468, 16464, 16459, 16451};
constexpr int CtrlF = 16454;

// Key presses through the X server's test extension, as a keyboard makes them, to the window that
// has the focus, delayMs apart.
bool press(const QStringList &keys, int delayMs = 20);
inline bool press(const QString &key) {
    return press(QStringList{key});
}

// The keys, then, a moment later, the pointer to a point on the screen and a click of the left
// button there.
bool pressThenClick(const QStringList &keys, QPoint global);

// Alt+F4, the window manager's close key, until closed() holds. A press can be lost while the
// window manager is not ready for it (it grabs its keys anew after the first press in a new
// server): while closed() does not hold after a third of the wait budget the key is pressed again,
// three times at most. False when a press could not be made.
bool closeWithAltF4(const std::function<bool()> &closed);

// Asks the window manager to activate an X window and waits, within the budget, until it is active.
bool activate(const QString &window);

// The hot-key probe in a process of its own: it registers the given hot keys, or shows a window of
// its own with "--window", and reports what it got line by line.
class HotKeyProbe {
public:
    explicit HotKeyProbe(const QStringList &args);
    ~HotKeyProbe();
    HotKeyProbe(const HotKeyProbe &) = delete;
    HotKeyProbe &operator=(const HotKeyProbe &) = delete;

    // Every complete line it has printed so far.
    QStringList lines();
    bool saw(const QString &line) { return lines().contains(line); }

    // Asks it to end and waits; kills it if it does not.
    void quit();

    // The arguments that register the given hot keys.
    static QStringList hotKeyArgs(const QList<int> &values);

private:
    QProcess m_process;
    QByteArray m_buffer;
};

} // namespace x11test
