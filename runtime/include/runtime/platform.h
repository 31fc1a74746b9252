#pragma once

#include <string>
#include <vector>

namespace runtime {

// The command line the application object is created with: the program's own arguments, with Qt
// asked for its X11 platform (xcb) unless the user chose one in QT_QPA_PLATFORM. On a Wayland desktop
// the programs thus run under XWayland, where the key grabs and the window positions work. The choice
// is an argument rather than a variable, so programs started later choose for themselves; it comes
// first, so a "-platform" of the user's own on the command line still wins.
class PlatformArguments {
public:
    PlatformArguments(int argc, char **argv);
    PlatformArguments(const PlatformArguments &) = delete;
    PlatformArguments &operator=(const PlatformArguments &) = delete;

    // Both stay valid for the life of this object, as the application object needs.
    int &argc() { return m_argc; }
    char **argv() { return m_argv.data(); }

    // Why the X display cannot be opened ("" when it can, or when another platform was chosen).
    // Qt aborts with an advice to reinstall when its platform fails to start; the programs say
    // this instead and exit with 1, as X programs do.
    std::string displayProblem() const;

private:
    std::string m_option{"-platform"};
    std::string m_platform{"xcb"};
    std::vector<char *> m_argv;
    int m_argc = 0;
};

// Tells on stderr, under the program's file name, why the display cannot be opened; true when it
// told something and the program should end with 1.
bool reportDisplayProblem(const PlatformArguments &arguments, const char *argv0);

} // namespace runtime
