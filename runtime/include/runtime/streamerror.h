#pragma once

#include "runtime/replacefile.h"

#include <QString>

namespace runtime {

// The class library's file-stream error for a write of path that failed: EFCreateError "Cannot
// create file <path>" when nothing of the new content went out, EWriteError "Cannot write file
// <path>: <the system's reason>" when writing it failed (a full disk).
[[noreturn]] void raiseStreamError(const QString &path, const WriteFailure &failure);

} // namespace runtime
