#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

// Fills, from seed, every pixel reachable without crossing a pixel of the border colour
// (4-connected). A seed on the border, or outside the image, changes nothing.
void floodFillToBorder(QImage &image, QPoint seed, QRgb border, QRgb fill);

// Draws the base strip across the bottom of the blank: a black one-pixel frame over
// (15, H - 35) .. (W - 16, H - 6), the interior painted, then filled from (16, H - 34) with the
// strip colour up to the black frame. `blankHeight` is the pattern display's height.
void drawBaseStrip(QImage &image, int blankHeight, const QColor &stripColour);
