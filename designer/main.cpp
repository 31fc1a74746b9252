#include "engine/VPEngine.h"
#include "pictures/programicon.h"
#include "stencil1.h"

#include "runtime/application.h"
#include "runtime/quitwhenshown.h"

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    app.setWindowIcon(programIcon());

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
