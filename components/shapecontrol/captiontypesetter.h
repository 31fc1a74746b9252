#pragma once

#include "captionglyphs.h"
#include "laidoutglyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// Word break as the formatted-text primitive does it: the text breaks at CR LF, CR and LF, and a
// line breaks at the blanks before the first word that would make it wider than maxWidth; the
// blanks at a break are dropped, and a word wider than a line stands alone, unbroken.
using TextWidth = std::function<int(QStringView)>;
std::vector<QString> breakLines(const QString &text, int maxWidth, const TextWidth &widthOf);

// The caption's text in one line: line-break characters stand as blanks.
QString singleLine(const QString &text);

// Measures and outlines text in the caption font, without kerning, with the tracing added after
// every character (the font's absolute letter spacing) and tabs to stops every eight average
// character widths from the line's start. Measuring and outlining take the same advances, so a
// measured line is the line drawn.
//
// Text in simple scripts is set one glyph per character, so letters never join into ligatures,
// whatever the tracing. Text with a character that takes its form from its neighbours (joining
// and complex scripts, combining marks, right-to-left text) is shaped as a whole instead; the
// tracing then keeps the other letters from joining only when it is not 0.
//
// Set one glyph per character, a line's pen positions are the sums of its characters' advances,
// so a line is measured from the characters' stored advances and only the characters whose
// outlines can reach a given area are outlined, at the positions the whole line gives them.
// Shaped text, and a line with a character that cannot be set apart, is laid out whole by Qt, and
// only its glyphs that can reach the area are outlined.
class CaptionTypesetter {
public:
    enum class Shaping { OneGlyphPerCharacter, Shaped };
    // EveryCharacter lays every line out whole by Qt: the reference for the shorter ways.
    enum class Coverage { ShownCharacters, EveryCharacter };

    CaptionTypesetter(const QFont &font, int tracing, Shaping shaping = Shaping::OneGlyphPerCharacter,
                      Coverage coverage = Coverage::ShownCharacters);

    // How a caption text is set: shaped when one of its characters needs it.
    static Shaping shapingFor(QStringView text);

    const QFont &font() const { return m_font; }
    int lineHeight() const { return m_lineHeight; }
    int ascent() const { return m_ascent; }

    int width(QStringView line) const;
    std::vector<QString> lines(const QString &text, bool singleLineMode, int maxWidth) const;
    // The multi-line break, as views into text.
    std::vector<QStringView> lineViews(QStringView text, int maxWidth) const;

    // Adds the glyph outlines of one line whose top-left corner is at (x, y).
    void addLine(QPainterPath &path, QStringView line, int x, int y) const;
    // The same, leaving out characters whose outlines lie wholly outside reach.
    void addLine(QPainterPath &path, QStringView line, int x, int y, const QRectF &reach) const;

    // The layout font for a caption font: outline glyphs, no kerning, no hinting, no spacing;
    // without shaping unless asked for.
    static QFont layoutFont(QFont font, Shaping shaping = Shaping::OneGlyphPerCharacter);

private:
    // Visits each run of the line between tabs with its pen position; returns the line's advance.
    template <typename Visit> qreal walk(QStringView line, Visit visit) const;
    // Visits each character but tabs with its pen position in 1/64 pixel from the stored advances;
    // false, after a part of the line, when a character cannot be set apart.
    template <typename Visit, typename AtTab>
    bool eachCharacter(QStringView line, Visit visit, AtTab atTab, qint64 &advance) const;
    qint64 tabStop(qint64 pen) const;
    // A paragraph broken from the stored advances; false when it holds a character that cannot be
    // set apart.
    bool breakSetApart(QStringView paragraph, int maxWidth, std::vector<QStringView> &out) const;

    int m_tracing;
    QFont m_font;
    QFontMetricsF m_metrics;
    int m_lineHeight;
    int m_ascent;
    qreal m_tabWidth;
    Coverage m_coverage;
    std::optional<CaptionGlyphs> m_glyphs; // when lines are set from the stored advances
    mutable LaidOutGlyphs m_laidOut;       // the outlines of lines laid out whole
};
