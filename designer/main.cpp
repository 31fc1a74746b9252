#include "engine/VPEngine.h"
#include "pictures/programicon.h"
#include "stencil1.h"

#include "runtime/application.h"
#include "runtime/largeblocks.h"
#include "runtime/platform.h"
#include "runtime/quitwhenshown.h"

int main(int argc, char *argv[]) {
    runtime::keepLargeBlocks();
    runtime::PlatformArguments arguments(argc, argv);
    if (runtime::reportDisplayProblem(arguments, argv[0]))
        return 1;
    runtime::Application app(arguments.argc(), arguments.argv());
    runtime::installTypefaceSubstitutions();
    app.setWindowIcon(programIcon());
    // The menu entry's name, by which Wayland docks match the window; on X11 the entry names the
    // window class, the program file's name.
    app.setDesktopFileName(QStringLiteral("net.marlwick.Kerfline"));

    // The print engine is bound before the title is set and before the main window exists: its
    // failure box is owned by no window.
    VPEngine::load();

    app.setTitle(QStringLiteral("Marlwick Kerfline"));
    {
        TForm1 window;
        Form1 = &window;
        const runtime::QuitWhenShown quitWhenShown(window);
        window.show();
        app.exec();
    } // The window and all its components are destroyed here, before the engine is released.

    VPEngine::release();

    return 0;
}
