#include "TLMDInstanceMutex.h"
#include "Unit1.h"

#include "runtime/application.h"
#include "runtime/platform.h"

#include <QTimer>

namespace {

// For start-up measurements only: end the program once its window has been shown and painted.
class QuitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[]) {
    runtime::PlatformArguments arguments(argc, argv);
    runtime::Application app(arguments.argc(), arguments.argv());
    runtime::installTypefaceSubstitutions();
    // The menu entry's name, by which Wayland docks match the window; on X11 the entry names the
    // window class, the program file's name.
    app.setDesktopFileName(QStringLiteral("net.marlwick.Kerfline.Typeshow"));
    // The application keeps its default title, the program file's name.
    const TLMDInstanceMutex mutex(TLMDInstanceMutex::nameFor(QCoreApplication::applicationFilePath()));
    int exitCode = 0;
    {
        TForm1 window(&mutex);
        Form1 = &window;
        QuitWhenShown quitWhenShown;
        if (qEnvironmentVariableIsSet("KERFLINE_QUIT_WHEN_SHOWN"))
            window.installEventFilter(&quitWhenShown);
        window.show();
        exitCode = app.exec();
    }
    return exitCode;
}
