#include "captiontypesetter.h"

#include "runtime/textshaping.h"

#include <QFontMetrics>
#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

bool isBlank(QChar c) {
    return c == u' ';
}

// Breaks one paragraph (no line-break characters in it); widthOf(start, end) measures the part
// of the paragraph from start up to end.
template <typename WidthOf>
void breakParagraph(QStringView paragraph, int maxWidth, WidthOf widthOf, std::vector<QStringView> &out) {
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
            if (widthOf(start, next) > maxWidth)
                break;
            end = next;
        }
        out.push_back(paragraph.mid(start, end - start));
        qsizetype resume = end;
        while (resume < n && isBlank(paragraph[resume]))
            ++resume;
        if (resume >= n)
            return;
        start = resume;
    }
}

// Visits the paragraphs between CR LF, CR and LF; an empty one too.
template <typename Visit> void eachParagraph(QStringView text, Visit visit) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        visit(text.mid(start, i - start));
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

// Breaks the text with a measure of views.
template <typename WidthOf>
std::vector<QStringView> breakViews(QStringView text, int maxWidth, WidthOf widthOf) {
    std::vector<QStringView> out;
    eachParagraph(text, [&](QStringView paragraph) {
        if (paragraph.isEmpty()) {
            out.push_back(paragraph);
            return;
        }
        breakParagraph(
            paragraph, maxWidth,
            [&](qsizetype from, qsizetype to) { return widthOf(paragraph.mid(from, to - from)); }, out);
    });
    return out;
}

std::vector<QString> toStrings(const std::vector<QStringView> &views) {
    std::vector<QString> strings;
    strings.reserve(views.size());
    for (const QStringView view : views)
        strings.push_back(view.toString());
    return strings;
}

} // namespace

std::vector<QString> breakLines(const QString &text, int maxWidth, const TextWidth &widthOf) {
    return toStrings(breakViews(text, maxWidth, widthOf));
}

QString singleLine(const QString &text) {
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

QFont CaptionTypesetter::layoutFont(QFont font, Shaping shaping) {
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    int strategy = QFont::ForceOutline | QFont::NoAntialias;
    if (shaping == Shaping::OneGlyphPerCharacter)
        strategy |= QFont::PreferNoShaping;
    font.setStyleStrategy(QFont::StyleStrategy(strategy));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

namespace {

QFont tracedFont(const QFont &font, int tracing, CaptionTypesetter::Shaping shaping) {
    QFont traced = CaptionTypesetter::layoutFont(font, shaping);
    traced.setLetterSpacing(QFont::AbsoluteSpacing, tracing);
    return traced;
}

} // namespace

CaptionTypesetter::Shaping CaptionTypesetter::shapingFor(QStringView text) {
    return runtime::needsShaping(text) ? Shaping::Shaped : Shaping::OneGlyphPerCharacter;
}

CaptionTypesetter::CaptionTypesetter(const QFont &font, int tracing, Shaping shaping, Coverage coverage)
    : m_tracing(tracing), m_font(tracedFont(font, tracing, shaping)), m_metrics(m_font),
      m_coverage(coverage) {
    const QFontMetrics whole(layoutFont(font));
    m_lineHeight = whole.height();
    m_ascent = whole.ascent();
    m_tabWidth = std::max(1, 8 * whole.averageCharWidth());
    if (shaping == Shaping::OneGlyphPerCharacter && coverage == Coverage::ShownCharacters)
        m_glyphs.emplace(m_font);
}

template <typename Visit> qreal CaptionTypesetter::walk(QStringView line, Visit visit) const {
    qreal x = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != u'\t')
            continue;
        if (i > start) {
            const QString run = line.mid(start, i - start).toString();
            visit(run, x);
            x += m_metrics.horizontalAdvance(run);
        }
        if (i < line.size()) {
            // A tab reaches the next stop; like every character it is followed by the tracing.
            x = (std::floor(x / m_tabWidth) + 1) * m_tabWidth + m_tracing;
        }
        start = i + 1;
    }
    return x;
}

// The stop is a whole pixel, the same one walk() reaches from the same pen position.
qint64 CaptionTypesetter::tabStop(qint64 pen) const {
    const qreal x = qreal(pen) / 64;
    return qint64((std::floor(x / m_tabWidth) + 1) * m_tabWidth + m_tracing) * 64;
}

template <typename Visit, typename AtTab>
bool CaptionTypesetter::eachCharacter(QStringView line, Visit visit, AtTab atTab, qint64 &advance) const {
    const CaptionGlyphs &glyphs = *m_glyphs;
    const QChar *units = line.data();
    const qsizetype n = line.size();
    qint64 pen = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t unit = units[i].unicode();
        if (unit == u'\t') {
            atTab(i);
            pen = tabStop(pen);
            ++i;
            continue;
        }
        char32_t c = unit;
        qsizetype length = 1;
        if (QChar::isHighSurrogate(unit) && i + 1 < n && units[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, units[i + 1].unicode());
            length = 2;
        }
        const CaptionGlyph &glyph = glyphs[c];
        if (!glyph.apart)
            return false;
        visit(i, length, glyph, pen);
        pen += glyph.advance;
        i += length;
    }
    advance = pen;
    return true;
}

int CaptionTypesetter::width(QStringView line) const {
    qint64 advance = 0;
    if (m_glyphs &&
        eachCharacter(
            line, [](qsizetype, qsizetype, const CaptionGlyph &, qint64) {}, [](qsizetype) {}, advance))
        return qRound(qreal(advance) / 64);
    return qRound(walk(line, [](const QString &, qreal) {}));
}

bool CaptionTypesetter::breakSetApart(QStringView paragraph, int maxWidth,
                                      std::vector<QStringView> &out) const {
    // Every character's advance, once; a tab is marked, since its stop depends on where the line
    // starts.
    constexpr qint64 tab = std::numeric_limits<qint64>::min();
    std::vector<qint64> advances(size_t(paragraph.size()), 0);
    qint64 advance = 0;
    const bool apart = eachCharacter(
        paragraph,
        [&](qsizetype i, qsizetype, const CaptionGlyph &glyph, qint64) {
            advances[size_t(i)] = glyph.advance;
        },
        [&](qsizetype i) { advances[size_t(i)] = tab; }, advance);
    if (!apart)
        return false;
    // The break measures ever longer parts from one start: each goes on from where the last ended,
    // as width() walks a line from its start.
    qsizetype lineStart = -1;
    qsizetype measured = 0;
    qint64 pen = 0;
    breakParagraph(
        paragraph, maxWidth,
        [&](qsizetype from, qsizetype to) {
            if (from != lineStart || to < measured) {
                lineStart = from;
                measured = from;
                pen = 0;
            }
            for (; measured < to; ++measured) {
                const qint64 step = advances[size_t(measured)];
                pen = step == tab ? tabStop(pen) : pen + step;
            }
            return qRound(qreal(pen) / 64);
        },
        out);
    return true;
}

std::vector<QStringView> CaptionTypesetter::lineViews(QStringView text, int maxWidth) const {
    const auto widthOf = [this](QStringView line) { return width(line); };
    if (!m_glyphs)
        return breakViews(text, maxWidth, widthOf);
    std::vector<QStringView> out;
    eachParagraph(text, [&](QStringView paragraph) {
        if (paragraph.isEmpty()) {
            out.push_back(paragraph);
            return;
        }
        std::vector<QStringView> broken;
        if (!breakSetApart(paragraph, maxWidth, broken))
            broken = breakViews(paragraph, maxWidth, widthOf);
        out.insert(out.end(), broken.begin(), broken.end());
    });
    return out;
}

std::vector<QString> CaptionTypesetter::lines(const QString &text, bool singleLineMode, int maxWidth) const {
    if (singleLineMode)
        return {singleLine(text)};
    return toStrings(lineViews(text, maxWidth));
}

void CaptionTypesetter::addLine(QPainterPath &path, QStringView line, int x, int y) const {
    const int baseline = y + m_ascent;
    walk(line, [&](const QString &run, qreal at) { path.addText(x + at, baseline, m_font, run); });
}

void CaptionTypesetter::addLine(QPainterPath &path, QStringView line, int x, int y,
                                const QRectF &reach) const {
    if (m_coverage == Coverage::EveryCharacter) {
        addLine(path, line, x, y);
        return;
    }
    const int baseline = y + m_ascent;
    const auto laidOutWhole = [&] {
        walk(line, [&](const QString &run, qreal at) {
            m_laidOut.addRun(path, m_font, run, x + at, baseline, reach);
        });
    };
    if (!m_glyphs) {
        laidOutWhole();
        return;
    }
    // Runs of characters that can show, each with its first pen position; a few characters
    // that cannot show stay inside a run rather than starting a new one.
    constexpr qsizetype joinGap = 8;
    struct Run {
        qsizetype start;
        qsizetype end;
        qint64 pen;
    };
    std::vector<Run> runs;
    std::optional<Run> open;
    const auto close = [&] {
        if (open)
            runs.push_back(*open);
        open.reset();
    };
    // A letter set again on the very spot of an earlier one adds nothing to the picture: the
    // letters here are all of the one face, whose outlines turn the same way. Letters pulled
    // together by the tracing, or held at tab stops, may pile up by the million.
    struct Placement {
        const CaptionGlyph *glyph;
        qint64 pen;
        bool operator==(const Placement &) const = default;
    };
    struct PlacementHash {
        size_t operator()(const Placement &p) const { return qHashMulti(0, p.glyph, p.pen); }
    };
    std::unordered_set<Placement, PlacementHash> placed;
    qint64 advance = 0;
    const bool apart = eachCharacter(
        line,
        [&](qsizetype i, qsizetype length, const CaptionGlyph &glyph, qint64 pen) {
            const qreal at = x + qreal(pen) / 64;
            const bool shows = glyph.inked && at + glyph.ink.right() >= reach.left() &&
                               at + glyph.ink.left() <= reach.right() &&
                               baseline + glyph.ink.bottom() >= reach.top() &&
                               baseline + glyph.ink.top() <= reach.bottom();
            if (shows && !placed.insert({&glyph, pen}).second) {
                close();
                return;
            }
            if (shows) {
                if (!open)
                    open = Run{i, i + length, pen};
                open->end = i + length;
            } else if (open && i - open->end >= joinGap) {
                close();
            }
        },
        [&](qsizetype) { close(); }, advance);
    if (!apart) {
        laidOutWhole();
        return;
    }
    close();
    for (const Run &run : runs)
        path.addText(x + qreal(run.pen) / 64, baseline, m_font,
                     line.mid(run.start, run.end - run.start).toString());
}
