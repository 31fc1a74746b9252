#include "TLMDInstanceMutex.h"
#include "Unit1.h"

#include "runtime/application.h"
#include "runtime/platform.h"
#include "runtime/quitwhenshown.h"

int main(int argc, char *argv[]) {
    runtime::PlatformArguments arguments(argc, argv);
    if (runtime::reportDisplayProblem(arguments, argv[0]))
        return 1;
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
        const runtime::QuitWhenShown quitWhenShown(window);
        window.show();
        exitCode = app.exec();
    }
    return exitCode;
}
