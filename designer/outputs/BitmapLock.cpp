#include "BitmapLock.h"

#include "runtime/exceptions.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Far beyond any hold of a copy that works; short enough for a user waiting on a button.
constexpr auto waitLimit = std::chrono::seconds(5);
constexpr auto retryEvery = std::chrono::milliseconds(5);

} // namespace

TemporaryBitmapLock::TemporaryBitmapLock(const QString &bitmapPath) {
    const auto cannotCreate = [&bitmapPath] {
        return runtime::EFCreateError(QStringLiteral("Cannot create file ") + bitmapPath);
    };
    const QByteArray lockPath = QFile::encodeName(bitmapPath + QStringLiteral(".lock"));
    do {
        m_fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw cannotCreate();
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // No locks on this file system: nothing to hold.
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(m_fd);
            m_fd = -1;
            throw cannotCreate();
        }
        std::this_thread::sleep_for(retryEvery);
    }
}

TemporaryBitmapLock::~TemporaryBitmapLock() {
    // Closing the descriptor lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
}
