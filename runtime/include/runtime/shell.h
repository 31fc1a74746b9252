#pragma once

#include <QString>

#include <functional>

namespace runtime {

// The desktop shell's "open" of a web or mail address. The address goes to the desktop as it is;
// what the desktop makes of it is not looked at. A test installs an opener to see the address
// without anything being opened.
class Shell {
public:
    using Opener = std::function<void(const QString &address)>;

    void openUrl(const QString &address);
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void clearOpener() { m_opener = nullptr; }

private:
    Opener m_opener;
};

// Opens the address through the application's shell; without the runtime's application object
// it goes straight to the desktop.
void openUrl(const QString &address);

} // namespace runtime
