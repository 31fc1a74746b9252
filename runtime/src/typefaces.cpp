#include "runtime/application.h"

#include <QFont>

namespace runtime {

namespace {

// A stored typeface name and the installed face that stands in for it.
struct FaceStandIn {
    const char *name;
    const char *family;
    const char *styleName; // nullptr: the family's regular matching
};

// The windows' font is metric-close to Liberation Sans at 8 pt; Arial and Tahoma are
// metric-compatible with it. The pattern's default face is a real stencil face, which the
// font system lists as the style "Stencil" of the family "Allerta".
constexpr FaceStandIn standIns[] = {
    {"MS Sans Serif", "Liberation Sans", nullptr},
    {"Arial", "Liberation Sans", nullptr},
    {"Tahoma", "Liberation Sans", nullptr},
    {"Stencil Gothic", "Allerta", "Stencil"},
};

} // namespace

void installTypefaceSubstitutions() {
    for (const FaceStandIn &standIn : standIns)
        QFont::insertSubstitution(QString::fromLatin1(standIn.name), QString::fromLatin1(standIn.family));
}

QFont fontForTypeface(const QString &name) {
    QFont font(name);
    for (const FaceStandIn &standIn : standIns) {
        if (standIn.styleName && name.compare(QLatin1String(standIn.name), Qt::CaseInsensitive) == 0) {
            font.setFamily(QString::fromLatin1(standIn.family));
            font.setStyleName(QString::fromLatin1(standIn.styleName));
        }
    }
    return font;
}

} // namespace runtime
