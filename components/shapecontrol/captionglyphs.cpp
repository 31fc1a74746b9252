/*
 * Measures characters lazily and caches the results: characters below 0x10000 go in 256-entry
 * pages allocated on first use, and others go in a map. The header's operator[] returns cached
 * first-plane results directly, and lookUp measures and stores everything else.
 */
#include "captionglyphs.h"

#include <QPainterPath>

namespace {

// Characters whose layout depends on where they stand in a line.
bool placeDependent(char32_t c) {
    if (c == 0xFFFC) // the object replacement character
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

CaptionGlyphs::CaptionGlyphs(const QFont &font) : m_font(font), m_metrics(font), m_pages(256) {}

const CaptionGlyph &CaptionGlyphs::lookUp(char32_t c) const {
    if (c < 0x10000) {
        auto &page = m_pages[c >> 8];
        if (!page)
            page = std::make_unique<Page>();
        CaptionGlyph &glyph = (*page)[c & 0xFF];
        if (!glyph.measured)
            glyph = measure(c);
        return glyph;
    }
    const auto found = m_others.find(c);
    if (found != m_others.end())
        return found->second;
    // unordered_map never relocates its nodes, so the returned reference survives later inserts.
    return m_others.emplace(c, measure(c)).first->second;
}

CaptionGlyph CaptionGlyphs::measure(char32_t c) const {
    CaptionGlyph glyph;
    glyph.measured = true;
    glyph.apart = !placeDependent(c) && m_metrics.inFontUcs4(c);
    if (!glyph.apart)
        return glyph;
    const QString alone = QString::fromUcs4(&c, 1);
    // Stored in 1/64 pixel, for example 7.5 px becomes 480.
    glyph.advance = qRound64(m_metrics.horizontalAdvance(alone) * 64);
    QPainterPath outline;
    outline.addText(0, 0, m_font, alone);
    glyph.inked = !outline.isEmpty();
    glyph.ink = outline.controlPointRect();
    return glyph;
}
