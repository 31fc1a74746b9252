/*
 * Runs the Qt application so that an exception escaping an event handler shows as an error box
 * titled after the program instead of ending it. Every box goes through the message seam, where a
 * test can answer it.
 */
#include "runtime/application.h"

#include "runtime/exceptions.h"
#include "runtime/handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace runtime {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_title(defaultTitle(QCoreApplication::applicationFilePath())) {}

Application::~Application() = default;

Application *Application::instance() {
    return qobject_cast<Application *>(QCoreApplication::instance());
}

// The exception is shown and the event counts as handled, so the event loop goes on.
bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showException(error);
    }
    return true;
}

void Application::showException(const std::exception &error) {
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        showException(own->message());
    else
        showException(QString::fromLocal8Bit(error.what()));
}

void showHandlerError(const std::exception &error) {
    Application *app = Application::instance();
    // The bare throw rethrows the exception being handled, so this must be called from inside a
    // catch block; without an application object the exception passes on to the caller.
    if (!app)
        throw;
    app->showException(error);
}

QString Application::errorBoxText(const QString &message) {
    // A full stop is added only when the last character sorts after '.': "I/O error 28" gains one,
    // while "Done." and "Stop!" keep theirs.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString Application::defaultTitle(const QString &programFilePath) {
    const QString name = QFileInfo(programFilePath).fileName();
    // The name up to its first dot, its first letter as it is and the rest lowered: "STENCIL.EXE"
    // gives "Stencil", and a name that starts with a dot gives an empty title.
    const QString stem = name.left(name.indexOf(u'.'));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

void Application::showException(const QString &message) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::ErrorBox;
    request.caption = m_title;
    request.text = errorBoxText(message);
    request.icon = QMessageBox::Critical;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    request.escapeButton = QMessageBox::Ok;
    m_messages.ask(request);
}

QString programFolder() {
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace runtime
