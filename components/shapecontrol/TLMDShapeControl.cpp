/*
 * Draws the control's pattern through one PaintTo, used by paintEvent, RenderBitmap and
 * SaveToBitmapFile. Shape and bevel changes recompute the cached outline at once, and a size
 * change is caught by comparing m_outlineSize at the next drawing. The caption is built as one
 * QPainterPath from a CaptionTypesetter that is cached until its font, tracing, shaping or
 * coverage changes. The path is then filled, or stroked when the style is tdOutline.
 */
#include "TLMDShapeControl.h"

#include "runtime/bmpfile.h"

#include <QPainter>

#include <algorithm>

namespace {

// Restores the painter's pen, brush, font and clip however the drawing ends.
class PainterStateGuard {
public:
    explicit PainterStateGuard(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

// A rectangle by its four edges, right and bottom exclusive; it may be empty or inverted.
struct Edges {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool hasArea() const { return right > left && bottom > top; }
};

} // namespace

TLMDShapeControl::TLMDShapeControl(QWidget *parent) : QWidget(parent) {
    resize(30, 30);
    // Bevel and shadow changes alter the outline, so they recompute it; caption changes only need
    // a redraw.
    m_bevel.setOnChange([this] { shapeChanged(); });
    m_shadow.setOnChange([this] { shapeChanged(); });
    m_caption.setOnChange([this] { propertyChanged(); });
}

TLMDShapeControl::~TLMDShapeControl() = default;

void TLMDShapeControl::setWidth(int width) {
    if (width != this->width())
        resize(width, height());
}

void TLMDShapeControl::setHeight(int height) {
    if (height != this->height())
        resize(width(), height);
}

void TLMDShapeControl::setShape(TLMDShapeType shape) {
    if (shape == m_shape)
        return;
    m_shape = shape;
    shapeChanged();
}

void TLMDShapeControl::setRoundPercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == m_roundPercent)
        return;
    m_roundPercent = percent;
    shapeChanged();
}

void TLMDShapeControl::setColor(runtime::TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    propertyChanged();
}

void TLMDShapeControl::propertyChanged() {
    update();
}

void TLMDShapeControl::shapeChanged() {
    computeOutline();
    update();
}

void TLMDShapeControl::computeOutline() {
    const int w = width();
    const int h = height();
    // Integer percent of the shorter side, only for stRoundRect: 33% of 100x60 gives 33*60/100 =
    // 19.
    const int corner = m_shape == stRoundRect ? m_roundPercent * std::min(w, h) / 100 : 0;
    m_outline.compute(w, h, m_bevel.Width(), corner);
    m_outlineSize = QSize(w, h);
}

void TLMDShapeControl::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    PaintTo(painter);
}

void TLMDShapeControl::PaintTo(QPainter &painter) {
    // A new size (a move alone does not count) is taken up at the next drawing.
    if (m_outlineSize != size())
        computeOutline();
    PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // With a bevel width of 0, the outline colour passed is an invalid QColor.
    m_outline.paint(painter, m_bevel.Width() > 0 ? m_bevel.Color().resolve() : QColor(), QColor(Qt::white));
    paintCaption(painter);
}

void TLMDShapeControl::paintCaption(QPainter &painter) {
    const int w = m_bevel.Width();
    // The caption box is inset by the bevel width on every side: 100x60 with width 1 gives edges
    // 1,1,99,59.
    Edges r{w, w, width() - w, height() - w};
    const TLMDAlignment alignment = m_caption.Alignment();
    const bool multiLine = m_caption.MultiLine();
    TLMDFontFX &fx = m_caption.FontFX();
    const QString &text = m_caption.Caption();
    const CaptionTypesetter &typesetter = typesetterFor(text);

    // A centred or bottom-aligned multi-line caption places its block of lines by measuring it.
    if (multiLine && alignmentRow(alignment) > 0) {
        // PosX and PosY are zeroed so that the measured block is not shifted again when T is made
        // below.
        fx.clearOffsetsSilently();
        // An empty caption is measured as one space, so the block still has one line's height.
        const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
        const auto lines = typesetter.lineViews(measured, r.width() - 1);
        int tw = 0;
        for (const QStringView line : lines)
            tw = std::max(tw, typesetter.width(line));
        if (lines.empty())
            tw = 0;
        int th = int(lines.size()) * typesetter.lineHeight();
        if (fx.Style() == tdOutline) {
            tw += fx.ShadowDepth();
            th += fx.ShadowDepth();
        }
        // Two extra pixels each way around the measured block.
        tw += 2;
        th += 2;
        const int column = alignmentColumn(alignment);
        // Column 1 centres and column 2 right-aligns: r.width 98 and tw 40 give 29 or 58.
        const int across = column == 0 ? 0 : column == 1 ? (r.width() - tw) / 2 : r.width() - tw;
        const int down = alignmentRow(alignment) == 1 ? (r.height() - th) / 2 : r.height() - th;
        r = Edges{r.left + across, r.top + down, r.left + across + tw, r.top + down + th};
    }

    if (text.isEmpty() || !r.hasArea())
        return;
    // T moves its top-left corner by the offsets but keeps the right and bottom edges, so positive
    // offsets shrink it.
    const Edges t{r.left + fx.PosX(), r.top + fx.PosY(), r.right, r.bottom};
    if (!t.hasArea())
        return;

    // Only what lies on the display and inside T can show; characters whose outlines, with the
    // pen's width, stay outside are left out.
    const QRect shown = QRect(t.left, t.top, t.width(), t.height()) & rect();
    if (shown.isEmpty())
        return;
    // Outline strokes reach twice the shadow depth beyond the glyphs: a depth of 3 gives 8 pixels.
    const int penReach = 2 + (fx.Style() == tdOutline ? 2 * fx.ShadowDepth() : 0);
    const QRectF reach = QRectF(shown).adjusted(-penReach, -penReach, penReach, penReach);

    // Outlines are shifted by half the depth, so a depth of 3 moves them 1 pixel right and down.
    const int shift = fx.Style() == tdOutline ? fx.ShadowDepth() / 2 : 0;
    // oneLine must outlive the loop, because the single view in lines refers to its characters.
    const QString oneLine = multiLine ? QString() : singleLine(text);
    const std::vector<QStringView> lines =
        multiLine ? typesetter.lineViews(text, t.width()) : std::vector<QStringView>{oneLine};
    const int lineHeight = typesetter.lineHeight();
    int y = t.top;
    if (!multiLine) {
        const int row = alignmentRow(alignment);
        // With one line, row 1 centres it: a top of 1, a height of 58 and a line height of 16 give
        // y = 22.
        y = row == 0 ? t.top : row == 1 ? t.top + (t.height() - lineHeight) / 2 : t.bottom - lineHeight;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const int column = alignmentColumn(alignment);
    for (const QStringView line : lines) {
        // Lines that would start at or below T's bottom are not added.
        if (y >= t.bottom)
            break;
        int x = t.left;
        if (column != 0) {
            const int lineWidth = typesetter.width(line);
            // Each line is placed by its own width, so lines of a centred block are centred one by
            // one.
            x = column == 1 ? t.left + (t.width() - lineWidth) / 2 : t.right - lineWidth;
        }
        typesetter.addLine(path, line, x + shift, y + shift, reach);
        y += lineHeight;
    }

    const QColor color = m_caption.Font().Color().resolve();
    // The clip keeps strokes and glyphs that reach past shown from drawing outside it.
    painter.setClipRect(shown, Qt::IntersectClip);
    painter.setFont(typesetter.font());
    painter.setBrush(Qt::NoBrush);
    if (fx.Style() == tdOutline) {
        // A width of 0 is the platform's thinnest line, one pixel.
        painter.strokePath(path, QPen(color, fx.ShadowDepth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    } else {
        painter.fillPath(path, color);
    }
}

const CaptionTypesetter &TLMDShapeControl::typesetterFor(const QString &text) {
    const QFont font = m_caption.Font().toQFont();
    const int tracing = m_caption.FontFX().Tracing();
    const CaptionTypesetter::Shaping shaping = CaptionTypesetter::shapingFor(text);
    // Coverage is not compared here; setLayOutEveryCharacter drops the typesetter instead, so the
    // next call rebuilds it.
    if (!m_typesetter || font != m_typesetterFont || tracing != m_typesetterTracing ||
        shaping != m_typesetterShaping) {
        const auto coverage = m_layOutEveryCharacter ? CaptionTypesetter::Coverage::EveryCharacter
                                                     : CaptionTypesetter::Coverage::ShownCharacters;
        m_typesetter = std::make_unique<CaptionTypesetter>(font, tracing, shaping, coverage);
        m_typesetterFont = font;
        m_typesetterTracing = tracing;
        m_typesetterShaping = shaping;
    }
    return *m_typesetter;
}

void TLMDShapeControl::setLayOutEveryCharacter(bool every) {
    if (every == m_layOutEveryCharacter)
        return;
    m_layOutEveryCharacter = every;
    m_typesetter.reset();
    update();
}

QImage TLMDShapeControl::RenderBitmap() {
    // A negative size is clamped to 0; a zero side yields a null image, which is neither filled
    // nor painted.
    QImage bitmap(std::max(0, width()), std::max(0, height()), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    if (!bitmap.isNull()) {
        QPainter painter(&bitmap);
        PaintTo(painter);
    }
    return bitmap;
}

void TLMDShapeControl::SaveToBitmapFile(const QString &path, runtime::Keep keep) {
    // The bitmap is gone before the file is written, so a failure leaves nothing held.
    const QByteArray bytes = runtime::encodeBmp(RenderBitmap());
    runtime::writeBmpBytes(bytes, path, keep);
}
