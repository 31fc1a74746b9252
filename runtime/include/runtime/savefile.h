#pragma once

#include <QByteArrayView>
#include <QString>

namespace runtime {

// Writes bytes as the whole new content of path, atomically: a temporary file beside the target
// is renamed over it only when complete, so a failure leaves the old file as it was. A target
// that is a folder or not writable, and a missing folder on the path, fail before anything is
// written. Failures throw EInOutError with the run time's codes.
void saveFileAtomically(const QString &path, QByteArrayView bytes);

} // namespace runtime
