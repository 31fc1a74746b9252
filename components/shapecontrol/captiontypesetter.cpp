#include "captiontypesetter.h"

#include <algorithm>

namespace {

bool isBlank(QChar c) {
    return c == u' ';
}

// Breaks one paragraph (no line-break characters in it).
void breakParagraph(QStringView paragraph, int maxWidth, const TextWidth &widthOf,
                    std::vector<QString> &out) {
    const qsizetype n = paragraph.size();
    qsizetype start = 0;
    while (true) {
        // The first word of a line goes on it whatever its width, with the blanks before it.
        qsizetype end = start;
        while (end < n && isBlank(paragraph[end]))
            ++end;
        while (end < n && !isBlank(paragraph[end]))
            ++end;
        // Add the following blanks and word while the line stays within maxWidth.
        while (end < n) {
            qsizetype next = end;
            while (next < n && isBlank(paragraph[next]))
                ++next;
            while (next < n && !isBlank(paragraph[next]))
                ++next;
            if (widthOf(paragraph.mid(start, next - start)) > maxWidth)
                break;
            end = next;
        }
        out.push_back(paragraph.mid(start, end - start).toString());
        qsizetype resume = end;
        while (resume < n && isBlank(paragraph[resume]))
            ++resume;
        if (resume >= n)
            return;
        start = resume;
    }
}

} // namespace

std::vector<QString> breakLines(const QString &text, int maxWidth, const TextWidth &widthOf) {
    std::vector<QString> out;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != u'\r' && all[i] != u'\n')
            continue;
        const QStringView paragraph = all.mid(start, i - start);
        if (paragraph.isEmpty())
            out.emplace_back();
        else
            breakParagraph(paragraph, maxWidth, widthOf, out);
        if (i < all.size() && all[i] == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return out;
}

QString singleLine(const QString &text) {
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

QFont CaptionTypesetter::layoutFont(QFont font) {
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoAntialias));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

CaptionTypesetter::CaptionTypesetter(const QFont &font, int tracing)
    : m_font(layoutFont(font)), m_metrics(m_font), m_tracing(tracing), m_lineHeight(m_metrics.height()),
      m_ascent(m_metrics.ascent()), m_tabWidth(std::max(1, 8 * m_metrics.averageCharWidth())) {}

const CaptionTypesetter::Glyph &CaptionTypesetter::glyph(QStringView character, bool withOutline) const {
    const QString key = character.toString();
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        Glyph g;
        g.advance = m_metrics.horizontalAdvance(key);
        it = m_glyphs.insert(key, g);
    }
    if (withOutline && !it->outlined) {
        it->outline.addText(0, 0, m_font, key);
        it->outlined = true;
    }
    return *it;
}

// Visits every character of the line with its pen position; returns the line's width.
template <typename Visit> int CaptionTypesetter::walk(QStringView line, Visit visit) const {
    int x = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        qsizetype length = 1;
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
            length = 2;
        const QStringView character = line.mid(i, length);
        if (character[0] == u'\t') {
            // Tab stops count from the line's start; floor division keeps them fixed left of it.
            const int stop = (x >= 0 ? x / m_tabWidth : -((-x + m_tabWidth - 1) / m_tabWidth)) + 1;
            x = stop * m_tabWidth;
        } else {
            x += visit(character, x);
        }
        x += m_tracing;
        i += length - 1;
    }
    return x;
}

int CaptionTypesetter::width(QStringView line) const {
    return walk(line, [this](QStringView c, int) { return glyph(c, false).advance; });
}

std::vector<QString> CaptionTypesetter::lines(const QString &text, bool singleLineMode, int maxWidth) const {
    if (singleLineMode)
        return {singleLine(text)};
    return breakLines(text, maxWidth, [this](QStringView line) { return width(line); });
}

void CaptionTypesetter::addLine(QPainterPath &path, QStringView line, int x, int y) const {
    const int baseline = y + m_ascent;
    walk(line, [&](QStringView c, int at) {
        const Glyph &g = glyph(c, !c[0].isSpace());
        if (!g.outline.isEmpty())
            path.addPath(g.outline.translated(x + at, baseline));
        return g.advance;
    });
}
