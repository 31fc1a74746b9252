#include "TLMDOneInstance.h"

#include "RequestListener.h"
#include "TLMDInstanceMutex.h"

#include "runtime/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QWidget>

namespace {

const QByteArray activateLine = QByteArrayLiteral("activate");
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
    // Only the mutex's holder may clear a socket left behind by a copy that crashed.
    if (mutex.isOwned())
        QFile::remove(address);
    auto *listener = new RequestListener(this);
    if (!listener->listen(address)) {
        delete listener;
        return;
    }
    connect(listener, &RequestListener::lineReceived, this, [this](const QByteArray &line) {
        if (line == activateLine)
            bringOwnerForward();
    });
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
    socket.write(activateLine + '\n');
    const bool sent = socket.waitForBytesWritten(socketTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(socketTimeoutMs);
    return sent;
}
