#include "stencil1.h"

#include "runtime/application.h"

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    app.setTitle(QStringLiteral("Marlwick Kerfline"));
    int exitCode = 0;
    {
        TForm1 window;
        Form1 = &window;
        window.show();
        exitCode = app.exec();
    }
    return exitCode;
}
