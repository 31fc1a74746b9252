/*
 * Drives a real X session from tests by running xdotool as a child process for key presses,
 * pointer moves and clicks and window activation, and wraps a separate hot-key probe process whose
 * standard output is read line by line. Each helper turns the child's exit into a bool. The probe
 * keeps everything it has printed in one buffer across calls, and its destructor relies on quit to
 * end it.
 */
#include "x11keys.h"

#include "waitbudget.h"

namespace x11test {

bool press(const QStringList &keys, int delayMs) {
    // QProcess::execute blocks until the command ends; only exit code 0 counts, so a tool that
    // cannot start or crashes also gives false.
    return QProcess::execute("xdotool", QStringList{"key", "--delay", QString::number(delayMs)} + keys) == 0;
}

bool pressThenClick(const QStringList &keys, QPoint global) {
    // The 0.02 s sleep sits inside the same command after the keys, so the click follows the last
    // key without starting a second process.
    const QStringList click{
        "sleep", "0.02", "mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"};
    return QProcess::execute("xdotool", QStringList{"key", "--delay", "20"} + keys + click) == 0;
}

bool closeWithAltF4(const std::function<bool()> &closed) {
    // closed() is checked before each press, so a window already gone gets no key; after three
    // unanswered presses the result is still true and closed() is left to the caller.
    for (int attempt = 0; attempt < 3 && !closed(); ++attempt) {
        if (!press("alt+F4"))
            return false;
        if (waitbudget::until(closed, waitbudget::ms() / 3))
            break;
    }
    return true;
}

bool activate(const QString &window) {
    QProcess xdotool;
    xdotool.start("xdotool", {"windowactivate", "--sync", window});
    // On timeout the child is killed and reaped, so no xdotool outlives the call.
    if (!xdotool.waitForFinished(waitbudget::ms())) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

HotKeyProbe::HotKeyProbe(const QStringList &args) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(KERFLINE_HOTKEY_PROBE, args);
}

HotKeyProbe::~HotKeyProbe() {
    quit();
}

QStringList HotKeyProbe::lines() {
    m_buffer += m_process.readAllStandardOutput();
    QStringList all = QString::fromUtf8(m_buffer).split('\n');
    // Splitting text that ends in a newline leaves an empty last element, so dropping the last one
    // always leaves only complete lines; as the buffer is never trimmed, each call returns every
    // line from the start.
    all.removeLast(); // an unfinished line, or the empty rest after the last newline
    return all;
}

void HotKeyProbe::quit() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QStringList HotKeyProbe::hotKeyArgs(const QList<int> &values) {
    QStringList args;
    // For {1, 2} this gives --hotkey 1 --hotkey 2.
    for (int v : values)
        args << "--hotkey" << QString::number(v);
    return args;
}

} // namespace x11test
