#pragma once

// The value sets of the shape control's properties, under the names the layouts use.
// Only the members the pattern display draws are listed.

enum TLMDShapeType { stRectangle, stRoundRect };

enum TLMDSimpleBevelStyle { sbNormal, sbInset, sbOffset };

enum TLMDShadowStyle { hssNone, hssSolid, hssTracing };

// Letter styles: filled letters, or hollow outline letters.
enum TLMDThreeDStyle { tdNone, tdOutline };

// Where the caption sits in its rectangle: rows top, middle, bottom; columns left, centre, right.
enum TLMDAlignment {
    agTopLeft,
    agTopCenter,
    agTopRight,
    agCenterLeft,
    agCenter,
    agCenterRight,
    agBottomLeft,
    agBottomCenter,
    agBottomRight
};

inline int alignmentColumn(TLMDAlignment a) {
    return int(a) % 3;
} // 0 left, 1 centre, 2 right
inline int alignmentRow(TLMDAlignment a) {
    return int(a) / 3;
} // 0 top, 1 middle, 2 bottom
