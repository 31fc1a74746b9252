#include "RequestListener.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// At most this many clients are served at once; the others wait in the socket's queue, so a crowd
// of clients cannot take every file handle of the process.
constexpr int maxClients = 16;
constexpr int queueLength = 64;
// How soon a socket that could not take a connection (no handle left) or could not be made is tried
// again.
constexpr std::chrono::milliseconds retryAfter{200};

// One client: its line, read through a buffer of MaxLineLength bytes, or its end. It closes its
// handle when it goes.
class Client : public QObject {
public:
    Client(int fd, QObject *parent, std::function<void(const QByteArray &)> onLine)
        : QObject(parent), m_fd(fd), m_onLine(std::move(onLine)), m_notifier(fd, QSocketNotifier::Read) {
        m_line.reserve(RequestListener::MaxLineLength);
        connect(&m_notifier, &QSocketNotifier::activated, this, &Client::read);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Client::finish);
        m_timer.start(RequestListener::ClientTimeLimit);
    }
    ~Client() override {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

private:
    void read() {
        char buffer[RequestListener::MaxLineLength];
        const ssize_t n = ::recv(m_fd, buffer, size_t(RequestListener::MaxLineLength - m_line.size()), 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (n <= 0) {
            finish();
            return;
        }
        m_line.append(buffer, n);
        const qsizetype end = m_line.indexOf('\n');
        if (end >= 0) {
            finish();
            m_onLine(m_line.left(end));
        } else if (m_line.size() >= RequestListener::MaxLineLength) {
            finish();
        }
    }
    void finish() {
        m_notifier.setEnabled(false);
        m_timer.stop();
        deleteLater();
    }

    int m_fd;
    std::function<void(const QByteArray &)> m_onLine;
    QSocketNotifier m_notifier;
    QTimer m_timer;
    QByteArray m_line;
};

} // namespace

RequestListener::RequestListener(QObject *parent) : QObject(parent) {}

RequestListener::~RequestListener() {
    closeSocket();
}

bool RequestListener::listen(const QString &path) {
    m_path = path;
    return openSocket();
}

bool RequestListener::openSocket() {
    const QByteArray name = QFile::encodeName(m_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Linux gives the socket file the socket's own mode: set before bind, no other user may connect
    // at any moment, whatever the umask.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, queueLength) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RequestListener::acceptClients);
    return true;
}

void RequestListener::closeSocket() {
    if (m_notifier) {
        // Possibly from inside its own signal.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

void RequestListener::acceptClients() {
    while (m_clients < maxClients) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            ++m_clients;
            auto *client = new Client(fd, this, [this](const QByteArray &line) { emit lineReceived(line); });
            // Not called once this listener is being destroyed: its connections go before its children.
            connect(client, &QObject::destroyed, this, [this] {
                --m_clients;
                resumeAccepting();
            });
            continue;
        }
        switch (errno) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return;
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // No handle for it now: the connection waits in the queue until one is free again.
            m_notifier->setEnabled(false);
            QTimer::singleShot(retryAfter, this, &RequestListener::resumeAccepting);
            return;
        default:
            // The socket itself failed: make it afresh at the same place.
            closeSocket();
            reopenLater();
            return;
        }
    }
    // Full: the next client is taken when one of these has gone.
    m_notifier->setEnabled(false);
}

void RequestListener::resumeAccepting() {
    if (m_notifier && m_clients < maxClients)
        m_notifier->setEnabled(true);
}

void RequestListener::reopenLater() {
    QTimer::singleShot(retryAfter, this, [this] {
        if (m_fd < 0 && !openSocket())
            reopenLater();
    });
}
