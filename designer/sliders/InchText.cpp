/*
 * Converts pixels to inches in exact integer steps: 150 pixels gives 93750 / 6 = 15625
 * ten-thousandths, then 156 hundredths (twice the remainder 25 is below 100), shown as 1.56.
 */
#include "InchText.h"

#include <cstdint>
#include <cstdlib>

namespace {

// numerator / denominator rounded to the nearest integer, an exact half to the even one.
std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    numerator = std::llabs(numerator);
    denominator = std::llabs(denominator);
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    // A tie goes up only from an odd quotient: 250 / 100 stays 2, while 350 / 100 becomes 4.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return negative ? -quotient : quotient;
}

} // namespace

QString inchText(int pixels, const QLocale &locale) {
    // pixels / 96 * 10000 = pixels * 625 / 6, exactly.
    const std::int64_t tenThousandths = roundHalfEven(std::int64_t(pixels) * 625, 6);
    const std::int64_t hundredths = roundHalfEven(tenThousandths, 100);
    const std::int64_t magnitude = std::llabs(hundredths);
    QString text = QString::number(magnitude / 100) + locale.decimalPoint() +
                   QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    // The sign is added after the magnitude is rounded, so a value that rounds to zero shows no
    // minus.
    if (hundredths < 0)
        text.prepend(u'-');
    return text;
}
