/*
 * Holds a font's name, height, style, colour, charset and pitch, and calls the change callback
 * only when a setter, Assign or assignQFont actually alters a value. It converts to and from
 * QFont. A negative height is the em size in pixels and a positive one the whole cell. Size and
 * setSize convert between points and pixels at 96 pixels per inch, rounding through mulDiv.
 */
#include "runtime/tfont.h"

#include "runtime/application.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cstdlib>

namespace runtime {

namespace {
constexpr int pixelsPerInch = 96;
constexpr int pointsPerInch = 72;
} // namespace

// Computes a*b/c in 64 bits, rounded half away from zero. For example, mulDiv(-107, 72, 96) is
// (7704+48)/96 = 80 after truncation, negated to -80. A c of 0 is not handled.
int mulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Keeps at most maxNameLength UTF-16 units.
QString TFont::cutName(const QString &name) {
    qsizetype length = std::min(name.size(), qsizetype(maxNameLength));
    // Never keep half of a character that takes two UTF-16 units.
    if (length < name.size() && length > 0 && name.at(length - 1).isHighSurrogate())
        --length;
    return name.first(length);
}

void TFont::setName(const QString &name) {
    // An empty name is ignored and the current one stays.
    if (name.isEmpty())
        return;
    const QString cut = cutName(name);
    if (cut == m_name)
        return;
    m_name = cut;
    changed();
}

void TFont::setHeight(int height) {
    if (height == m_height)
        return;
    m_height = height;
    changed();
}

// Height -107 gives mulDiv -80, so Size is 80.
int TFont::Size() const {
    return -mulDiv(m_height, pointsPerInch, pixelsPerInch);
}

void TFont::setSize(int points) {
    setHeight(-mulDiv(points, pixelsPerInch, pointsPerInch));
}

void TFont::setStyle(TFontStyles style) {
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void TFont::setColor(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void TFont::setCharset(quint8 charset) {
    if (charset == m_charset)
        return;
    m_charset = charset;
    changed();
}

void TFont::setPitch(TFontPitch pitch) {
    if (pitch == m_pitch)
        return;
    m_pitch = pitch;
    changed();
}

void TFont::Assign(const TFont &other) {
    if (&other == this)
        return;
    const bool differs = m_name != other.m_name || m_height != other.m_height || m_style != other.m_style ||
                         !(m_color == other.m_color) || m_charset != other.m_charset ||
                         m_pitch != other.m_pitch;
    if (!differs)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    m_charset = other.m_charset;
    m_pitch = other.m_pitch;
    changed();
}

void TFont::assignQFont(const QFont &font, TColor color) {
    // A pixel size wins when Qt has one. Otherwise points convert as setSize does: 10 pt gives
    // (960+36)/72 = 13, so height -13.
    const int height = font.pixelSize() > 0
                           ? -font.pixelSize()
                           : -mulDiv(qRound(font.pointSizeF()), pixelsPerInch, pointsPerInch);
    TFontStyles style;
    style.setFlag(fsBold, font.bold());
    style.setFlag(fsItalic, font.italic());
    style.setFlag(fsUnderline, font.underline());
    style.setFlag(fsStrikeOut, font.strikeOut());
    // An empty family keeps the current name. Charset is not touched here.
    const QString name = font.family().isEmpty() ? m_name : cutName(font.family());
    const TFontPitch pitch = font.fixedPitch() ? fpFixed : fpDefault;
    if (name == m_name && height == m_height && style == m_style && color == m_color && pitch == m_pitch)
        return;
    m_name = name;
    m_height = height;
    m_style = style;
    m_color = color;
    m_pitch = pitch;
    changed();
}

QFont TFont::toQFont() const {
    QFont font = fontForTypeface(m_name);
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    if (m_pitch == fpFixed)
        font.setFixedPitch(true);
    // A height of 0 keeps the size that fontForTypeface chose.
    if (m_height < 0) {
        // The characters' height without internal leading is the em size.
        font.setPixelSize(-m_height);
    } else if (m_height > 0) {
        // A positive height is the whole cell, ascent plus descent.
        QFont probe = font;
        probe.setPixelSize(1000);
        const QFontMetricsF metrics(probe);
        const qreal cell = metrics.ascent() + metrics.descent();
        // Scaled from a 1000-pixel probe: if the cell there is 1150, a height of 23 asks for
        // round(23000/1150) = 20 pixels. The result is never below 1.
        font.setPixelSize(qMax(1, qRound(m_height * 1000.0 / (cell > 0 ? cell : 1000.0))));
    }
    return font;
}

void TFont::changed() {
    if (m_onChange)
        m_onChange();
}

// At least 1 pixel, so zero or negative points still give a usable font.
void setSizeInPoints(QFont &font, int points) {
    font.setPixelSize(qMax(1, mulDiv(points, pixelsPerInch, pointsPerInch)));
}

} // namespace runtime
