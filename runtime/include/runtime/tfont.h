#pragma once

#include "runtime/tcolor.h"

#include <QFlags>
#include <QFont>
#include <QString>

#include <functional>

namespace runtime {

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)

enum TFontPitch { fpDefault, fpVariable, fpFixed };

inline constexpr quint8 ANSI_CHARSET = 0;
inline constexpr quint8 DEFAULT_CHARSET = 1;

// A font as the layouts and handlers set it: Height in pixels (negative: the characters' height
// without internal leading), Size in points at 96 pixels per inch. It tells its owner of every
// real change.
class TFont {
public:
    static constexpr int maxNameLength = 31;

    TFont() = default;
    TFont(const TFont &) = delete;
    TFont &operator=(const TFont &) = delete;

    const QString &Name() const { return m_name; }
    // Cut to 31 characters; an empty name leaves the name as it is.
    void setName(const QString &name);
    // A name as the font keeps it: at most 31 characters, never half of a two-unit character.
    static QString cutName(const QString &name);

    int Height() const { return m_height; }
    void setHeight(int height);
    int Size() const;
    void setSize(int points);

    TFontStyles Style() const { return m_style; }
    void setStyle(TFontStyles style);

    TColor Color() const { return m_color; }
    void setColor(TColor color);

    quint8 Charset() const { return m_charset; }
    void setCharset(quint8 charset);

    TFontPitch Pitch() const { return m_pitch; }
    void setPitch(TFontPitch pitch);

    // Copies every attribute of the other font; one change notice when anything differed.
    void Assign(const TFont &other);

    // Takes a font the platform's font chooser gave: its family, size (rounded to whole points when
    // given in points), bold, italic, underline and strikeout, with the colour given.
    void assignQFont(const QFont &font, TColor color);

    // The face, size and style for the platform's font matching (the colour is not part of it).
    QFont toQFont() const;

    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed();

    QString m_name = QStringLiteral("MS Sans Serif");
    int m_height = -11;
    TFontStyles m_style;
    TColor m_color = clWindowText;
    quint8 m_charset = DEFAULT_CHARSET;
    TFontPitch m_pitch = fpDefault;
    std::function<void()> m_onChange;
};

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c);

// Gives a platform font a size in points as the class library does: a whole number of pixels at
// 96 pixels per inch (8 points are 11 pixels), where Qt would keep 10.67.
void setSizeInPoints(QFont &font, int points);

} // namespace runtime

Q_DECLARE_OPERATORS_FOR_FLAGS(runtime::TFontStyles)
