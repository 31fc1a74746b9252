#include "runtime/shell.h"

#include "runtime/application.h"

#include <QDesktopServices>
#include <QUrl>

namespace runtime {

namespace {

void openOnDesktop(const QString &address) {
    // Tolerant parsing keeps what the address already encodes (the mail body's %0D%0A) as it is.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace

void Shell::openUrl(const QString &address) {
    if (m_opener)
        m_opener(address);
    else
        openOnDesktop(address);
}

void openUrl(const QString &address) {
    if (Application *app = Application::instance())
        app->shell().openUrl(address);
    else
        openOnDesktop(address);
}

} // namespace runtime
