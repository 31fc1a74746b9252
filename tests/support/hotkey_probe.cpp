// A second X client for the hot-key tests. It registers the hot keys given with --hotkey and
// prints "registered VALUE 1|0" for each, and "hotkey VALUE" for each press that reaches one.
// With --window it shows a window of its own and prints "active" once that window has the focus
// and "key COMBINATION" for every key press it receives. It ends on "quit" or when stdin closes.
#include "TLMDGlobalHotKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

void say(const QString &line) {
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

class KeyRecorder : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *event) override {
        switch (event->key()) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return;
        default:
            say("key " + QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText));
        }
    }
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();

    std::vector<std::unique_ptr<TLMDGlobalHotKey>> keys;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] != "--hotkey")
            continue;
        const quint16 value = args[++i].toUShort();
        auto key = std::make_unique<TLMDGlobalHotKey>();
        key->setHotKey(value);
        QObject::connect(key.get(), &TLMDGlobalHotKey::keyDown,
                         [value] { say(QString("hotkey %1").arg(value)); });
        say(QString("registered %1 %2").arg(value).arg(key->isRegistered() ? 1 : 0));
        keys.push_back(std::move(key));
    }

    KeyRecorder window;
    if (args.contains("--window")) {
        window.setWindowTitle("hotkey probe");
        window.resize(200, 100);
        QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&window](QWindow *focus) {
            if (focus && focus == window.windowHandle())
                say("active");
        });
        window.show();
        window.activateWindow();
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 || QByteArray(buffer, int(n)).contains("quit"))
            app.quit();
    });
    say("ready");
    return app.exec();
}
