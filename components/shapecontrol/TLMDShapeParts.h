#pragma once

#include "lmdtypes.h"

#include "runtime/tcolor.h"
#include "runtime/tfont.h"

#include <QString>

#include <functional>

// The objects a shape control owns. Each reports every real change of its properties to its
// owner through the callback the owner installs; an equal value changes nothing.
class TLMDOwnedPart {
public:
    TLMDOwnedPart() = default;
    TLMDOwnedPart(const TLMDOwnedPart &) = delete;
    TLMDOwnedPart &operator=(const TLMDOwnedPart &) = delete;

    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

protected:
    template <typename T> void store(T &field, const T &value) {
        if (field == value)
            return;
        field = value;
        if (m_onChange)
            m_onChange();
    }

private:
    std::function<void()> m_onChange;
};

// The blank's outline.
class TLMDBevel : public TLMDOwnedPart {
public:
    static constexpr int maxWidth = 50;

    int Width() const { return m_width; }
    void setWidth(int width) { store(m_width, qBound(0, width, maxWidth)); }
    runtime::TColor Color() const { return m_color; }
    void setColor(runtime::TColor color) { store(m_color, color); }
    TLMDSimpleBevelStyle Style() const { return m_style; }
    void setStyle(TLMDSimpleBevelStyle style) { store(m_style, style); }

private:
    int m_width = 2;
    runtime::TColor m_color = runtime::clBlack;
    TLMDSimpleBevelStyle m_style = sbNormal;
};

// The shadow; the pattern display has none, and no shadow is drawn.
class TLMDShadow : public TLMDOwnedPart {
public:
    TLMDShadowStyle Style() const { return m_style; }
    void setStyle(TLMDShadowStyle style) { store(m_style, style); }
    int Depth() const { return m_depth; }
    void setDepth(int depth) { store(m_depth, qBound(0, depth, 255)); }

private:
    TLMDShadowStyle m_style = hssSolid;
    int m_depth = 6;
};

// The caption's letter effects.
class TLMDFontFX : public TLMDOwnedPart {
public:
    TLMDThreeDStyle Style() const { return m_style; }
    void setStyle(TLMDThreeDStyle style) { store(m_style, style); }
    int ShadowDepth() const { return m_shadowDepth; }
    void setShadowDepth(int depth) { store(m_shadowDepth, qBound(0, depth, 255)); }
    int LightDepth() const { return m_lightDepth; }
    void setLightDepth(int depth) { store(m_lightDepth, qBound(0, depth, 255)); }
    // Pixels added after every character; negative values pull the letters together.
    qint32 Tracing() const { return m_tracing; }
    void setTracing(qint32 tracing) { store(m_tracing, tracing); }
    quint16 PosX() const { return m_posX; }
    void setPosX(quint16 x) { store(m_posX, x); }
    quint16 PosY() const { return m_posY; }
    void setPosY(quint16 y) { store(m_posY, y); }

    // The centred layouts place the block themselves; the offsets go to 0 without a notice.
    void clearOffsetsSilently() { m_posX = m_posY = 0; }

private:
    TLMDThreeDStyle m_style = tdNone;
    int m_shadowDepth = 1;
    int m_lightDepth = 1;
    qint32 m_tracing = 0;
    quint16 m_posX = 0;
    quint16 m_posY = 0;
};

// The caption: the text with its font, effects, alignment and line mode.
class TLMDCaption : public TLMDOwnedPart {
public:
    TLMDCaption();

    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &caption) { store(m_caption, caption); }
    TLMDAlignment Alignment() const { return m_alignment; }
    void setAlignment(TLMDAlignment alignment) { store(m_alignment, alignment); }
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine) { store(m_multiLine, multiLine); }

    runtime::TFont &Font() { return m_font; }
    const runtime::TFont &Font() const { return m_font; }
    TLMDFontFX &FontFX() { return m_fontFX; }
    const TLMDFontFX &FontFX() const { return m_fontFX; }

    // The owner hears of the font's and the effects' changes too.
    void setOnChange(std::function<void()> onChange);

private:
    QString m_caption;
    TLMDAlignment m_alignment = agCenter;
    bool m_multiLine = false;
    runtime::TFont m_font;
    TLMDFontFX m_fontFX;
};
