/*
 * Writes bytes through replaceFileContent and throws the matching I/O error on failure.
 */
#include "runtime/savefile.h"

#include "runtime/ioerror.h"

namespace runtime {

void saveFileAtomically(const QString &path, QByteArrayView bytes) {
    if (const std::optional<WriteFailure> failure = replaceFileContent(path, bytes))
        throw ioErrorFromErrno(failure->error, path);
}

} // namespace runtime
