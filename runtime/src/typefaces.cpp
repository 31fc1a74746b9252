#include "runtime/application.h"

#include <QFont>

namespace runtime {

void installTypefaceSubstitutions() {
    // The windows' font is metric-close to Liberation Sans at 8 pt; Arial and Tahoma are
    // metric-compatible with it. The pattern's default face is a real stencil face.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Stencil Gothic"), QStringLiteral("Allerta Stencil"));
}

} // namespace runtime
