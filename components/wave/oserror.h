#pragma once

#include <QString>

namespace wave {

// The run time's text for a refused system call: with the system's code and message, or the
// general text when the system gave no code.
QString osErrorMessage(int code, const QString &systemMessage);

} // namespace wave
