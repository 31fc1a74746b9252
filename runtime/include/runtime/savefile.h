#pragma once

#include "runtime/replacefile.h"

#include <QByteArrayView>
#include <QString>

namespace runtime {

// The ".sten" writer: replaceFileContent (replacefile.h), a failure raised as EInOutError with the
// run time's codes (a full disk is "I/O error 28").
void saveFileAtomically(const QString &path, QByteArrayView bytes);

} // namespace runtime
