#include "runtime/savefile.h"

#include "runtime/ioerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

// The rename of the temporary file would replace a read-only target, a folder or a device without
// asking, and a missing folder would only show as a failed temporary file: refuse them as the run
// time does.
void checkTarget(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw ioErrorFromErrno(S_ISDIR(st.st_mode) ? EISDIR : EACCES, path);
        if (::access(name.constData(), W_OK) != 0)
            throw ioErrorFromErrno(errno, path);
        return;
    }
    if (errno != ENOENT)
        throw ioErrorFromErrno(errno, path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw ioErrorFromErrno(ENOENT, path);
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        throw ioErrorFromErrno(errno, path);
}

// QSaveFile reports no error number; the last system call's errno is the best account there is.
int lastErrno() {
    return errno != 0 ? errno : EIO;
}

} // namespace

void saveFileAtomically(const QString &path, QByteArrayView bytes) {
    checkTarget(path);
    QSaveFile file(path);
    // A writable file in a folder that takes no new files is written in place, as before.
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw ioErrorFromErrno(lastErrno(), path);
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const int err = lastErrno();
        file.cancelWriting();
        throw ioErrorFromErrno(err, path);
    }
    errno = 0;
    if (!file.commit())
        throw ioErrorFromErrno(lastErrno(), path);
}

} // namespace runtime
