#pragma once

#include "runtime/exceptions.h"

#include <QString>

namespace runtime {

// The run time's I/O error codes that the programs name; any other code is a system error number.
namespace ioerror {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidNumericInput = 106;
} // namespace ioerror

// The run time's message for one of its own codes ("File not found", "Invalid numeric input", ...),
// or "I/O error <code>" for any other.
QString ioErrorText(int code);

// The error for a failed system call on path, with the code's message: ENOENT and ENOTDIR give 2 or 3
// (a folder on the path is missing), EMFILE and ENFILE 4, EACCES, EPERM, EISDIR, EROFS, ETXTBSY 5.
// Any other system error number is kept as the code and shown as "I/O error <errno>".
EInOutError ioErrorFromErrno(int err, const QString &path);

// The error for one of the run time's own codes, with its message.
EInOutError ioError(int code);

// The error for a file of more than maxBytes, naming it: "File too large: <path> is larger than
// <maxBytes> bytes", with the system's number for a file too large (EFBIG) as its code.
EInOutError fileTooLarge(const QString &path, qint64 maxBytes);

} // namespace runtime
