/*
 * Takes the one-copy lock as a non-blocking exclusive flock on "<name>.lock", creating the file
 * with mode 0600 when absent. It records whether this process owns the lock or another holds it;
 * an empty name or folder, or any other failure, leaves both flags false. The descriptor stays
 * open for the object's life.
 */
#include "TLMDInstanceMutex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TLMDInstanceMutex::TLMDInstanceMutex(const QString &name, const QString &folder) {
    m_folder = folder.isEmpty() ? runtimeFolder() : folder;
    if (m_folder.isEmpty() || name.isEmpty())
        return;
    m_path = QDir(m_folder).filePath(name + QStringLiteral(".lock"));
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    int result;
    // Retried only after a signal interrupts it; EWOULDBLOCK means another open file description
    // holds the lock.
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        m_owned = true;
    else if (errno == EWOULDBLOCK)
        m_prevRunning = true;
}

TLMDInstanceMutex::~TLMDInstanceMutex() {
    // Closing the descriptor releases the lock; the file stays for the next copy.
    if (m_fd >= 0)
        ::close(m_fd);
}

QString TLMDInstanceMutex::nameFor(const QString &programFilePath) {
    QString name = QFileInfo(programFilePath).fileName();
    for (QChar &c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return name;
}

QString TLMDInstanceMutex::runtimeFolder() {
    // $XDG_RUNTIME_DIR when it is usable; otherwise Qt's private per-user fallback.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}
