/*
 * Builds the typeface list: "Default", then each reported family unless it equals, ignoring case,
 * the entry kept just before it. The whole list is then stably sorted, ignoring case, in the
 * locale's collation order.
 */
#include "ScreenFonts.h"

#include <QCollator>
#include <QFontDatabase>

#include <algorithm>

QStringList buildScreenFonts(const QStringList &reportedFamilies, const QLocale &locale) {
    QStringList fonts{QStringLiteral("Default")};
    fonts.reserve(reportedFamilies.size() + 1);
    for (const QString &family : reportedFamilies) {
        // Only neighbours are compared, so {"Arial","arial","Courier","Arial"} keeps Arial,
        // Courier, Arial; the first family is compared with "Default".
        if (family.compare(fonts.back(), Qt::CaseInsensitive) != 0)
            fonts.append(family);
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(fonts.begin(), fonts.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return fonts;
}

QStringList screenFonts() {
    return buildScreenFonts(QFontDatabase::families(), QLocale());
}
