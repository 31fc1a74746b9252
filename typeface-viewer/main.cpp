#include "TLMDInstanceMutex.h"
#include "Unit1.h"

#include "runtime/application.h"
#include "runtime/quitwhenshown.h"

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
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
