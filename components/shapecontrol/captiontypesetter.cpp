#include "captiontypesetter.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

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

// Whether a character takes its form or place from its neighbours: a mark, a right-to-left or
// embedding character, or a script other than the simple ones.
bool needsShaping(char32_t c) {
    if (c < 0x300)
        return false; // Latin, its extensions and the spacing modifiers
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        break;
    }
    switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return false;
    default:
        return true;
    }
}

} // namespace

CaptionTypesetter::Shaping CaptionTypesetter::shapingFor(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (needsShaping(c))
            return Shaping::Shaped;
    }
    return Shaping::OneGlyphPerCharacter;
}

CaptionTypesetter::CaptionTypesetter(const QFont &font, int tracing, Shaping shaping)
    : m_tracing(tracing), m_font(tracedFont(font, tracing, shaping)), m_metrics(m_font) {
    const QFontMetrics whole(layoutFont(font));
    m_lineHeight = whole.height();
    m_ascent = whole.ascent();
    m_tabWidth = std::max(1, 8 * whole.averageCharWidth());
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

int CaptionTypesetter::width(QStringView line) const {
    return qRound(walk(line, [](const QString &, qreal) {}));
}

std::vector<QString> CaptionTypesetter::lines(const QString &text, bool singleLineMode, int maxWidth) const {
    if (singleLineMode)
        return {singleLine(text)};
    return breakLines(text, maxWidth, [this](QStringView line) { return width(line); });
}

void CaptionTypesetter::addLine(QPainterPath &path, QStringView line, int x, int y) const {
    const int baseline = y + m_ascent;
    walk(line, [&](const QString &run, qreal at) { path.addText(x + at, baseline, m_font, run); });
}
