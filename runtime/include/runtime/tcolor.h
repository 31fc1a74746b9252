#pragma once

#include <QColor>
#include <QtGlobal>

namespace runtime {

// A colour as the stored layouts and handlers name it: 0x00BBGGRR for a fixed colour, or a system
// colour (high byte 0xFF, low byte the system colour's index) that is looked up at each use.
class TColor {
public:
    constexpr TColor() = default;
    constexpr explicit TColor(quint32 value) : m_value(value) {}

    static constexpr TColor fromRgb(int red, int green, int blue) {
        return TColor(quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16);
    }
    static TColor fromQColor(const QColor &color) {
        return fromRgb(color.red(), color.green(), color.blue());
    }

    constexpr quint32 value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & 0xFF000000u) == 0xFF000000u; }

    // The colour as it stands now: a system colour follows the application's current palette.
    QColor resolve() const;

    friend constexpr bool operator==(TColor a, TColor b) { return a.m_value == b.m_value; }

private:
    quint32 m_value = 0;
};

inline constexpr TColor clBlack{0x000000u};
inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clRed{0x0000FFu};
inline constexpr TColor clLime{0x00FF00u};
inline constexpr TColor clBlue{0xFF0000u};
inline constexpr TColor clTeal{0x808000u};
inline constexpr TColor clMedGray{0xA4A0A0u};
inline constexpr TColor clWindow{0xFF000005u};
inline constexpr TColor clWindowText{0xFF000008u};
inline constexpr TColor clHighlight{0xFF00000Du};
inline constexpr TColor clHighlightText{0xFF00000Eu};
inline constexpr TColor clBtnFace{0xFF00000Fu};
inline constexpr TColor clBtnText{0xFF000012u};

} // namespace runtime
