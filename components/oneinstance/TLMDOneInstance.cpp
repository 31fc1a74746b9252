#include "TLMDOneInstance.h"

#include "TLMDInstanceMutex.h"

#include "runtime/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
// A first copy that does not take the request within this time counts as not found.
constexpr int socketTimeoutMs = 2000;

QString applicationTitle() {
    if (auto *app = runtime::Application::instance())
        return app->title();
    return QString();
}

} // namespace

TLMDOneInstance::TLMDOneInstance(QWidget *owner) : QObject(owner), m_owner(owner) {}

TLMDOneInstance::~TLMDOneInstance() = default;

QString TLMDOneInstance::windowAddress(const QString &folder, const QString &title) {
    if (folder.isEmpty() || title.isEmpty())
        return QString();
    return QDir(folder).filePath(title + QStringLiteral(".window"));
}

bool TLMDOneInstance::loaded(const TLMDInstanceMutex &mutex) {
    const QString title = applicationTitle();
    if (!m_enabled || !mutex.isPrevRunning()) {
        listen(mutex, title);
        return false;
    }
    // A later copy never listens, so the request below can only reach the first copy.
    activateFirstCopy(windowAddress(mutex.folder(), title));
    // Queued: the loop ends when it picks the request up, after start-up has finished.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

void TLMDOneInstance::listen(const TLMDInstanceMutex &mutex, const QString &title) {
    const QString address = windowAddress(mutex.folder(), title);
    if (address.isEmpty())
        return;
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the mutex's holder may clear a socket left behind by a copy that crashed.
    if (mutex.isOwned())
        QLocalServer::removeServer(address);
    if (!server->listen(address)) {
        delete server;
        return;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &TLMDOneInstance::acceptRequests);
}

void TLMDOneInstance::acceptRequests() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == activateRequest)
                bringOwnerForward();
            socket->disconnectFromServer();
        });
    }
}

void TLMDOneInstance::bringOwnerForward() {
    QWidget *window = m_owner->window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    emit activatedByLaterCopy();
}

bool TLMDOneInstance::activateFirstCopy(const QString &address) {
    if (address.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(socketTimeoutMs))
        return false;
    socket.write(activateRequest);
    const bool sent = socket.waitForBytesWritten(socketTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(socketTimeoutMs);
    return sent;
}
