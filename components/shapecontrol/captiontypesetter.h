#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// Word break as the formatted-text primitive does it: the text breaks at CR LF, CR and LF, and a
// line breaks at the blanks before the first word that would make it wider than maxWidth; the
// blanks at a break are dropped, and a word wider than a line stands alone, unbroken.
using TextWidth = std::function<int(QStringView)>;
std::vector<QString> breakLines(const QString &text, int maxWidth, const TextWidth &widthOf);

// The caption's text in one line: line-break characters stand as blanks.
QString singleLine(const QString &text);

// Measures and outlines text in the caption font: whole-pixel advances without kerning, the
// tracing added after every character, tabs to stops every eight average character widths.
// One typesetter serves one drawing; it keeps the glyphs it has looked up in that drawing.
class CaptionTypesetter {
public:
    CaptionTypesetter(const QFont &font, int tracing);

    const QFont &font() const { return m_font; }
    int lineHeight() const { return m_lineHeight; }
    int ascent() const { return m_ascent; }

    int width(QStringView line) const;
    std::vector<QString> lines(const QString &text, bool singleLineMode, int maxWidth) const;

    // Adds the glyph outlines of one line whose top-left corner is at (x, y).
    void addLine(QPainterPath &path, QStringView line, int x, int y) const;

    // The layout font for a caption font: outline glyphs, no kerning, no hinting.
    static QFont layoutFont(QFont font);

private:
    struct Glyph {
        int advance = 0;
        QPainterPath outline; // at the origin, baseline y = 0
        bool outlined = false;
    };
    const Glyph &glyph(QStringView character, bool withOutline) const;
    template <typename Visit> int walk(QStringView line, Visit visit) const;

    QFont m_font;
    QFontMetrics m_metrics;
    int m_tracing;
    int m_lineHeight;
    int m_ascent;
    int m_tabWidth;
    mutable QHash<QString, Glyph> m_glyphs;
};
