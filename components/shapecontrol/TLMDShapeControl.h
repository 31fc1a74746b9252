#pragma once

#include "TLMDShapeParts.h"
#include "blankoutline.h"
#include "captiontypesetter.h"
#include "lmdtypes.h"

#include "runtime/replacefile.h"
#include "runtime/tcolor.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QPainter;

// The rounded-rectangle shape control that draws the stencil pattern: a white blank with a
// one-pixel outline that can be switched off, and the caption text over it, filled or as hollow
// outlines. The screen and the bitmap are drawn by the same PaintTo. It paints nothing outside
// its rounded rectangle, so its parent shows through there.
//
// Every property compares before it stores; a real change asks for one redraw at the next paint.
class TLMDShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit TLMDShapeControl(QWidget *parent = nullptr);
    ~TLMDShapeControl() override;

    int Width() const { return width(); }
    void setWidth(int width);
    int Height() const { return height(); }
    void setHeight(int height);

    TLMDShapeType Shape() const { return m_shape; }
    void setShape(TLMDShapeType shape);

    // Corner ellipse size in percent of the shorter side, 0 to 100.
    int RoundPercent() const { return m_roundPercent; }
    void setRoundPercent(int percent);

    runtime::TColor Color() const { return m_color; }
    void setColor(runtime::TColor color);

    TLMDBevel &Bevel() { return m_bevel; }
    const TLMDBevel &Bevel() const { return m_bevel; }
    TLMDShadow &Shadow() { return m_shadow; }
    const TLMDShadow &Shadow() const { return m_shadow; }
    TLMDCaption &Caption() { return m_caption; }
    const TLMDCaption &Caption() const { return m_caption; }

    // Draws the display now instead of at the next paint.
    void Repaint() { repaint(); }

    // Draws the whole pattern; the painter's origin is the display's top-left corner. Under a
    // centred multi-line caption it sets PosX and PosY to 0 without a change notice.
    void PaintTo(QPainter &painter);

    // A new W x H bitmap, white, with the pattern drawn on it.
    QImage RenderBitmap();

    // Renders into a new bitmap and writes it as a Windows BMP file, replacing an existing one,
    // durably or as a scratch file (runtime/replacefile.h). Raises runtime::EFCreateError "Cannot
    // create file <path>" when it cannot be created, and runtime::EWriteError "Cannot write file
    // <path>: <reason>" when writing it fails.
    void SaveToBitmapFile(const QString &path, runtime::Keep keep = runtime::Keep::Durable);

    // The caption's characters are laid out and outlined only as far as they can show inside the
    // display; with this set, every character of the text is, as the check of that rule.
    void setLayOutEveryCharacter(bool every);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void propertyChanged();
    void shapeChanged();
    void computeOutline();
    void paintCaption(QPainter &painter);
    const CaptionTypesetter &typesetterFor(const QString &text);

    TLMDShapeType m_shape = stRectangle;
    int m_roundPercent = 33;
    runtime::TColor m_color = runtime::clBtnFace;
    TLMDBevel m_bevel;
    TLMDShadow m_shadow;
    TLMDCaption m_caption;

    BlankOutline m_outline;
    QSize m_outlineSize; // the size the outline was computed for; invalid: not yet computed

    // The caption's measures, kept while the font, the tracing and the way of setting stay.
    std::unique_ptr<CaptionTypesetter> m_typesetter;
    QFont m_typesetterFont;
    int m_typesetterTracing = 0;
    CaptionTypesetter::Shaping m_typesetterShaping = CaptionTypesetter::Shaping::OneGlyphPerCharacter;
    bool m_layOutEveryCharacter = false;
};
