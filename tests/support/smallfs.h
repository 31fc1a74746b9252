#pragma once

// Small file systems of a test's own, for the full-disk cases: a tmpfs mounted in a mount namespace
// that only this process sees, so nothing outside it notices the mounts and they go with the process.
// Making one takes root (CI runs as root); elsewhere the cases skip with the reason.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace smallfs {

inline QString &unavailableReason() {
    static QString reason = QStringLiteral("the test did not ask for a mount namespace");
    return reason;
}

// Call first thing in main(), before any thread starts: the namespace is the calling thread's, and
// every later thread inherits it.
inline void enterPrivateMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        unavailableReason() = QStringLiteral("no mount namespace of its own (unshare: %1); the full-disk "
                                             "cases need root")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Mounts made from here on must not spread back to the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        unavailableReason() = QStringLiteral("cannot make the mounts private: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    unavailableReason().clear();
}

inline bool available() {
    return unavailableReason().isEmpty();
}

// A tmpfs of the given size mounted over folder (created when missing) for as long as it lives.
class Tmpfs {
public:
    Tmpfs(const QString &folder, qint64 bytes) : m_folder(folder) {
        if (!available()) {
            m_error = unavailableReason();
            return;
        }
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_error = QStringLiteral("cannot mount a tmpfs on %1: %2")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~Tmpfs() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs &) = delete;
    Tmpfs &operator=(const Tmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_folder; }

private:
    QString m_folder;
    QString m_error;
    bool m_mounted = false;
};

// Takes every byte left on the file system of folder with a filler file there; false when the file
// system never ran out.
inline bool fill(const QString &folder) {
    const QByteArray name = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray chunk(64 * 1024, 'f');
    for (qsizetype size = chunk.size(); size > 0;) {
        if (::write(fd, chunk.constData(), size_t(size)) >= 0)
            continue;
        if (errno != ENOSPC)
            break;
        size /= 2; // the last pages take smaller writes
    }
    ::close(fd);
    // A last one-byte write must fail too: nothing is left at all.
    const int probe = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool nothingLeft = probe >= 0 && ::write(probe, "x", 1) < 0 && errno == ENOSPC;
    if (probe >= 0)
        ::close(probe);
    return nothingLeft;
}

// Frees what fill() took.
inline void unfill(const QString &folder) {
    QFile::remove(folder + QStringLiteral("/filler"));
}

// A folder in which no new file can be made while the files already in it stay writable: without
// the right to write the folder for an ordinary user; for root, whom rights do not bind, the
// folder is made immutable (tmpfs and ext4 allow it).
class NoNewFiles {
public:
    explicit NoNewFiles(const QString &folder) : m_folder(QFile::encodeName(folder)) {
        if (::geteuid() != 0) {
            m_done = ::chmod(m_folder.constData(), 0555) == 0;
            m_immutable = false;
        } else {
            m_done = setImmutable(true);
            m_immutable = true;
        }
    }
    ~NoNewFiles() {
        if (!m_done)
            return;
        if (m_immutable)
            setImmutable(false);
        else
            ::chmod(m_folder.constData(), 0755);
    }
    NoNewFiles(const NoNewFiles &) = delete;
    NoNewFiles &operator=(const NoNewFiles &) = delete;

    bool done() const { return m_done; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QByteArray m_folder;
    bool m_done = false;
    bool m_immutable = false;
};

} // namespace smallfs
