/*
 * Builds the argument list handed to Qt, putting a platform choice right after the program name
 * when QT_QPA_PLATFORM is empty or unset. It also checks, before Qt starts, whether the X display
 * those arguments select can be opened. displayProblem reads the list the constructor built.
 */
#include "runtime/platform.h"

#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace runtime {

PlatformArguments::PlatformArguments(int argc, char **argv) {
    // Room for the two inserted entries and the closing null.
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
    // The closing null follows the C rule that argv[argc] is null; m_argc does not count it.
    m_argv.push_back(nullptr);
}

} // namespace runtime

namespace runtime {

std::string PlatformArguments::displayProblem() const {
    // The last "-platform" wins, as in Qt; the platform variable only counts without one.
    std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const char *display = nullptr;
    // Skips the program name, and stops where an option has no value after it, so a trailing lone
    // -display is ignored.
    for (int i = 1; i + 1 < m_argc; ++i) {
        if (std::strcmp(m_argv[i], "-platform") == 0)
            platform = m_argv[i + 1];
        else if (std::strcmp(m_argv[i], "-display") == 0)
            display = m_argv[i + 1];
    }
    if (platform != "xcb")
        return {};
    if (!display)
        display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "cannot open display: DISPLAY is not set";
    // xcb_connect returns a connection object even when it fails, so it is disconnected either
    // way.
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return std::string("cannot open display \"") + display + "\"";
    return {};
}

bool reportDisplayProblem(const PlatformArguments &arguments, const char *argv0) {
    const std::string problem = arguments.displayProblem();
    if (problem.empty())
        return false;
    // Keeps only what follows the last slash, so /usr/bin/app reports as app.
    const char *slash = argv0 ? std::strrchr(argv0, '/') : nullptr;
    const char *program = slash ? slash + 1 : (argv0 ? argv0 : "");
    std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    return true;
}

} // namespace runtime
