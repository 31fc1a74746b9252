#include "runtime/platform.h"

#include <QtGlobal>

namespace runtime {

PlatformArguments::PlatformArguments(int argc, char **argv) {
    m_argv.reserve(argc + 3);
    for (int i = 0; i < argc; ++i) {
        m_argv.push_back(argv[i]);
        // Qt ignores an empty QT_QPA_PLATFORM, and so does this choice.
        if (i == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            m_argv.push_back(m_option.data());
            m_argv.push_back(m_platform.data());
        }
    }
    m_argc = int(m_argv.size());
    m_argv.push_back(nullptr);
}

} // namespace runtime
