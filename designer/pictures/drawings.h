#pragma once

#include <QImage>

// The main window's pictures, drawn at 96 pixels to the inch.
QImage drawHorizontalRuler(); // 961 x 25, numbered 1 to 9
QImage drawVerticalRuler();   // 25 x 289, numbered 1 and 2
QImage drawScrewHead();       // 200 x 200 slotted screw head on the panels' silver
QImage drawKnotEmblem();      // 271 x 256 interlaced knot-work
QImage drawProgramIcon(int size);
