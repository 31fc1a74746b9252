#include "runtime/ioerror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace runtime {

namespace {

bool isFolder(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

QString ioErrorText(int code) {
    switch (code) {
    case ioerror::FileNotFound:
        return QStringLiteral("File not found");
    case ioerror::PathNotFound:
        return QStringLiteral("Invalid filename");
    case ioerror::TooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case ioerror::AccessDenied:
        return QStringLiteral("File access denied");
    case ioerror::InvalidNumericInput:
        return QStringLiteral("Invalid numeric input");
    default:
        return QStringLiteral("I/O error %1").arg(code);
    }
}

namespace {

// The run time's own code for a system error number, or none when the number has no such code.
std::optional<int> ownCode(int err, const QString &path) {
    switch (err) {
    case ENOENT:
        if (path.isEmpty())
            return ioerror::FileNotFound;
        return isFolder(QFileInfo(path).absolutePath()) ? ioerror::FileNotFound : ioerror::PathNotFound;
    case ENOTDIR:
        return ioerror::PathNotFound;
    case EMFILE:
    case ENFILE:
        return ioerror::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return ioerror::AccessDenied;
    default:
        return std::nullopt;
    }
}

} // namespace

EInOutError ioErrorFromErrno(int err, const QString &path) {
    if (const auto code = ownCode(err, path))
        return ioError(*code);
    // A system number that equals one of the run time's codes (EIO is 5) must not borrow its text.
    return EInOutError(err, QStringLiteral("I/O error %1").arg(err));
}

EInOutError ioError(int code) {
    return EInOutError(code, ioErrorText(code));
}

EInOutError fileTooLarge(const QString &path, qint64 maxBytes) {
    return EInOutError(
        EFBIG,
        QStringLiteral("File too large: %1 is larger than %2 bytes").arg(path, QString::number(maxBytes)));
}

} // namespace runtime
