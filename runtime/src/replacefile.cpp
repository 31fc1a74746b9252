#include "runtime/replacefile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

WriteFailure atCreate(int err) {
    return {WriteFailure::Stage::Create, err != 0 ? err : EIO};
}

WriteFailure atWrite(int err) {
    return {WriteFailure::Stage::Write, err != 0 ? err : EIO};
}

enum class Way { Atomic, InPlace };

// The rename of the temporary file would replace a read-only target, a folder or a device without
// asking, and a missing folder would only show as a failed temporary file: refuse them as the run
// time does. A folder that refuses new files to this user (EACCES, or EPERM for an immutable one)
// is written in place when the target exists and may be written.
std::optional<Way> chooseWay(const QString &path, int &err) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            err = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
            return std::nullopt;
        }
        if (::access(name.constData(), W_OK) != 0) {
            err = errno;
            return std::nullopt;
        }
        if (::access(folder.constData(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EPERM))
            return Way::InPlace;
        return Way::Atomic;
    }
    if (errno != ENOENT) {
        err = errno;
        return std::nullopt;
    }
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = ENOENT;
        return std::nullopt;
    }
    if (::access(folder.constData(), W_OK | X_OK) != 0) {
        err = errno;
        return std::nullopt;
    }
    return Way::Atomic;
}

// The sync is where a file system that defers its writes (NFS, some FUSE ones) tells of a full disk;
// EINVAL only means the file cannot be synced at all.
bool synced(int fd) {
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}

std::optional<WriteFailure> writeAtomically(const QString &path, QByteArrayView bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered: Qt 6.4 holds writes under 16 KiB in its own buffer and only flushes it inside
    // commit(), which then renames over the target whether that flush failed or not.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return atCreate(errno);
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !synced(file.handle())) {
        const int err = errno;
        file.cancelWriting();
        return atWrite(err);
    }
    errno = 0;
    if (!file.commit())
        return atCreate(errno);
    return std::nullopt;
}

bool writeAllAt(int fd, QByteArrayView bytes, off_t at) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The old bytes that the new content will cover, to put back should the write fail; none when they
// cannot be read (a file that may be written but not read).
std::optional<QByteArray> coveredBytes(int fd, qsizetype size) {
    QByteArray old(size, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, old.data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += n;
    }
    return old;
}

// Without a temporary file: the file is not truncated first, so that at no moment is it empty, and
// what lies beyond the new content is cut off only once all of it is written and synced; until then
// a failure puts the old bytes back.
std::optional<WriteFailure> writeInPlace(const QString &path, QByteArrayView bytes) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return atCreate(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        return atCreate(S_ISREG(st.st_mode) ? err : EACCES);
    }
    const off_t oldSize = st.st_size;
    const std::optional<QByteArray> old = coveredBytes(fd, qMin(qsizetype(oldSize), bytes.size()));

    const auto failed = [&](bool putBack) {
        const int err = errno;
        // Overwriting its own blocks needs no new space; the length goes back to the old one.
        if (putBack && old && writeAllAt(fd, *old, 0) && ::ftruncate(fd, oldSize) == 0)
            ::fsync(fd);
        ::close(fd);
        return atWrite(err);
    };
    if (!writeAllAt(fd, bytes, 0) || !synced(fd))
        return failed(true);
    if (bytes.size() < oldSize) {
        if (::ftruncate(fd, off_t(bytes.size())) != 0)
            return failed(true);
        // The old tail is gone now: the new content stays, complete, whatever the sync says.
        if (!synced(fd))
            return failed(false);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return atWrite(errno);
    return std::nullopt;
}

// As writeAtomically without a sync, which QSaveFile always makes: a temporary file beside the
// target, written and closed (where a file system that defers its writes tells of a full disk),
// then renamed over the target.
std::optional<WriteFailure> writeScratch(const QString &path, QByteArrayView bytes) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray temporary = name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return atCreate(errno);
    const bool written = writeAllAt(fd, bytes, 0);
    int err = errno;
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    if (written && !closed)
        err = errno;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        return atWrite(err);
    }
    if (::rename(temporary.constData(), name.constData()) != 0) {
        err = errno;
        ::unlink(temporary.constData());
        return atCreate(err);
    }
    return std::nullopt;
}

} // namespace

std::optional<WriteFailure> replaceFileContent(const QString &path, QByteArrayView bytes, Keep keep) {
    if (path.isEmpty())
        return atCreate(ENOENT);
    int err = 0;
    const std::optional<Way> way = chooseWay(path, err);
    if (!way)
        return atCreate(err);
    if (*way == Way::InPlace)
        return writeInPlace(path, bytes);
    return keep == Keep::Scratch ? writeScratch(path, bytes) : writeAtomically(path, bytes);
}

} // namespace runtime
