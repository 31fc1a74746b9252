#include "runtime/application.h"

#include "runtime/exceptions.h"

#include <QCoreApplication>
#include <QDir>

namespace runtime {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

Application::~Application() = default;

Application *Application::instance() { return qobject_cast<Application *>(QCoreApplication::instance()); }

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &error) {
        showException(error.message());
    } catch (const std::exception &error) {
        showException(QString::fromLocal8Bit(error.what()));
    }
    return true;
}

QString Application::errorBoxText(const QString &message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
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
