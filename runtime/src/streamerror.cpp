#include "runtime/streamerror.h"

#include "runtime/exceptions.h"

#include <cstring>

namespace runtime {

void raiseStreamError(const QString &path, const WriteFailure &failure) {
    if (failure.stage == WriteFailure::Stage::Create)
        throw EFCreateError(QStringLiteral("Cannot create file ") + path);
    // The system's own words, in the user's language: the error box adds the full stop.
    throw EWriteError(QStringLiteral("Cannot write file %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(failure.error))));
}

} // namespace runtime
