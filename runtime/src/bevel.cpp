/*
 * Draws bevels and etched frames from whole-pixel fills in the button highlight and shadow
 * colours.
 */
#include "runtime/bevel.h"

namespace runtime {

QRect drawBevel(QPainter &p, QRect r, bool raised, int width) {
    const QColor topLeft = raised ? btnHighlight() : btnShadow();
    const QColor bottomRight = raised ? btnShadow() : btnHighlight();
    // One ring per width step, stopping once the rectangle is down to a pixel: a 10×10 rectangle
    // with width 2 returns its 6×6 inside.
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        // Rows and columns as whole pixels: fillRect avoids the half-pixel pen offsets.
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        // The top-left colour stops a pixel short on its row and column, so the bottom-right
        // colour owns both corners they share.
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

void drawEtchedFrame(QPainter &p, const QRect &r) {
    if (r.width() < 2 || r.height() < 2)
        return;
    const QRect outer = r.adjusted(0, 0, -1, -1);
    const QRect inner = r.adjusted(1, 1, 0, 0);
    auto frame = [&p](const QRect &f, const QColor &c) {
        p.fillRect(QRect(f.left(), f.top(), f.width(), 1), c);
        p.fillRect(QRect(f.left(), f.bottom(), f.width(), 1), c);
        p.fillRect(QRect(f.left(), f.top(), 1, f.height()), c);
        p.fillRect(QRect(f.right(), f.top(), 1, f.height()), c);
    };
    // The highlight goes first so that the shadow, one pixel up and left of it, covers it wherever
    // the two cross.
    frame(inner, btnHighlight());
    frame(outer, btnShadow());
}

} // namespace runtime
