/*
 * Builds refusal text: general wording for code 0, else the code, CRLF and system message.
 */
#include "oserror.h"

namespace wave {

QString osErrorMessage(int code, const QString &systemMessage) {
    if (code == 0)
        return QStringLiteral("A call to an OS function failed");
    return QStringLiteral("System Error.  Code: %1.\r\n%2").arg(code).arg(systemMessage);
}

} // namespace wave
