/*
 * Copies the owner's change callback into the caption's font and effects, then moves it into the
 * caption.
 */
#include "TLMDShapeParts.h"

TLMDCaption::TLMDCaption() = default;

void TLMDCaption::setOnChange(std::function<void()> onChange) {
    m_font.setOnChange(onChange);
    m_fontFX.setOnChange(onChange);
    TLMDOwnedPart::setOnChange(std::move(onChange));
}
