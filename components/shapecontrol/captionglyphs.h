#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

// What the caption's typesetter knows of one character in a font set one glyph per character.
struct CaptionGlyph {
    qint64 advance = 0; // in 1/64 pixel, the tracing included
    QRectF ink;         // the outline's control-point box around the pen on the baseline
    bool inked = false; // it has an outline at all
    bool apart = false; // laid out alone exactly as anywhere in a line
    bool measured = false;
};

// The characters of one traced, unshaped layout font, each measured by Qt at its first use and
// kept: an advance is the whole line's advance for that character, since without shaping a
// character's glyph and advance do not depend on its neighbours. Characters that Qt lays out
// with regard to their place (controls, format characters, separators, the object marker) and
// characters the font itself lacks (a fallback face depends on the surrounding script) are not
// apart; a line holding one is laid out whole.
class CaptionGlyphs {
public:
    explicit CaptionGlyphs(const QFont &font);

    const CaptionGlyph &operator[](char32_t c) const {
        if (c < 0x10000) {
            auto &page = m_pages[c >> 8];
            if (page) {
                const CaptionGlyph &glyph = (*page)[c & 0xFF];
                if (glyph.measured)
                    return glyph;
            }
        }
        return lookUp(c);
    }

private:
    using Page = std::array<CaptionGlyph, 256>;

    const CaptionGlyph &lookUp(char32_t c) const;
    CaptionGlyph measure(char32_t c) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    mutable std::vector<std::unique_ptr<Page>> m_pages; // the first plane, 256 characters a page
    mutable std::unordered_map<char32_t, CaptionGlyph> m_others;
};
