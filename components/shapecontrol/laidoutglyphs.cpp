/*
 * Builds outlines of a text run from one QTextLayout line, adding only glyphs whose cached box,
 * placed at the glyph's pen, touches reach. Per-face, per-glyph records in m_faces hold the ink
 * flag and box from first sight; the outline path is stored only once addRun first draws that
 * glyph.
 */
#include "laidoutglyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

LaidOutGlyphs::Outline &LaidOutGlyphs::outline(const QRawFont &face, quint32 glyph) {
    // Faces are matched by QRawFont equality in a linear search; a face not seen before gets an
    // empty glyph table appended.
    auto known =
        std::find_if(m_faces.begin(), m_faces.end(), [&](const auto &entry) { return entry.first == face; });
    if (known == m_faces.end())
        known = m_faces.insert(m_faces.end(), {face, {}});
    auto &outlines = known->second;
    const auto found = outlines.find(glyph);
    if (found != outlines.end())
        return found->second;
    // The path is used here only for its ink flag and box and is then dropped; addRun fetches it
    // again when the glyph first shows.
    Outline made;
    const QPainterPath path = face.pathForGlyph(glyph);
    made.inked = !path.isEmpty();
    made.box = path.controlPointRect();
    return outlines.emplace(glyph, std::move(made)).first->second;
}

void LaidOutGlyphs::addRun(QPainterPath &path, const QFont &font, const QString &run, qreal x, qreal baseline,
                           const QRectF &reach) {
    // The layout addText makes: one line in the text's own direction; aligned to its left edge so
    // that the glyphs stand where addText's pen puts them.
    QTextLayout layout(run, font);
    layout.setCacheEnabled(true);
    QTextOption option = layout.textOption();
    option.setTextDirection(run.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Glyph positions put the baseline at the line's ascent, so subtracting it lands y on the
    // caller's baseline (ascent 12 and y 12 give the baseline).
    const qreal lineBaseline = line.ascent();
    for (const QGlyphRun &glyphs : line.glyphRuns()) {
        const QRawFont face = glyphs.rawFont();
        const QList<quint32> indexes = glyphs.glyphIndexes();
        const QList<QPointF> positions = glyphs.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            Outline &glyph = outline(face, indexes[i]);
            if (!glyph.inked)
                continue;
            const QPointF at(x + positions[i].x(), baseline + (positions[i].y() - lineBaseline));
            const bool shows =
                at.x() + glyph.box.right() >= reach.left() && at.x() + glyph.box.left() <= reach.right() &&
                at.y() + glyph.box.bottom() >= reach.top() && at.y() + glyph.box.top() <= reach.bottom();
            if (!shows)
                continue;
            if (glyph.path.isEmpty())
                glyph.path = face.pathForGlyph(indexes[i]);
            path.addPath(glyph.path.translated(at));
        }
    }
}
