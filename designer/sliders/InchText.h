#pragma once

#include <QLocale>
#include <QString>

// A length of `pixels` at 96 to the inch, in inches with two decimals: ten-thousandths first,
// then hundredths, both rounded to the nearest with ties to even, in the locale's decimal separator.
QString inchText(int pixels, const QLocale &locale = QLocale());
