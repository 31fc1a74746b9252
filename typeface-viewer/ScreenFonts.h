#pragma once

#include <QLocale>
#include <QStringList>

// The screen's typeface list: "Default" and the reported family names, a name that repeats the one
// reported just before it (ignoring case) skipped, all sorted ignoring case in the locale's order.
// Equal names that were not reported one after the other stay twice.
QStringList buildScreenFonts(const QStringList &reportedFamilies, const QLocale &locale);

// The list for the installed families and the user's locale.
QStringList screenFonts();
