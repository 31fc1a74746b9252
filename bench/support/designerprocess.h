#pragma once

#include "runtime/application.h"
#include "runtime/largeblocks.h"

#include <QByteArray>
#include <QStandardPaths>

// A benchmark process set up as the designer runs: off screen unless a platform is set, large freed
// blocks kept, the designer's application and typeface substitutions; folders in test mode.
class DesignerProcess {
public:
    DesignerProcess(int &argc, char **argv) : m_prepared(prepare()), m_app(argc, argv) {
        QStandardPaths::setTestModeEnabled(true);
        runtime::installTypefaceSubstitutions();
    }

private:
    // What must come before the application is made.
    static bool prepare() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        runtime::keepLargeBlocks();
        return true;
    }

    bool m_prepared;
    runtime::Application m_app;
};
