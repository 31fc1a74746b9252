#include "drawings.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int inch = 96;
const QColor paper(0xFF, 0xFF, 0xFF);
const QColor ink(0x20, 0x20, 0x20);

// Tick length at position p (pixels from the ruler's zero): whole inch, half, quarter, eighth.
int tickLength(int p, int full) {
    if (p % inch == 0)
        return full;
    if (p % (inch / 2) == 0)
        return 11;
    if (p % (inch / 4) == 0)
        return 7;
    return 4;
}

QFont numberFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

// The picture is 25 rows high but the window shows its top 22 rows, so the ticks stand on row 21
// (the visible bottom edge, next to the pattern display); the inch lines run the full height.
QImage drawHorizontalRuler() {
    constexpr int w = 961, h = 25, base = 21;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(paper);
    QPainter p(&img);
    p.setFont(numberFont());
    for (int x = 0; x < w; x += inch / 8) {
        const int len = tickLength(x, h);
        if (len == h)
            p.fillRect(x, 0, 1, h, ink);
        else
            p.fillRect(x, base - len + 1, 1, len, ink);
    }
    p.setPen(ink);
    for (int n = 1; n <= 9; ++n)
        p.drawText(QRect(n * inch + 3, 1, 20, 11), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
    return img;
}

// Ticks come in from the right edge, next to the pattern display.
QImage drawVerticalRuler() {
    constexpr int w = 25, h = 289;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(paper);
    QPainter p(&img);
    p.setFont(numberFont());
    for (int y = 0; y < h; y += inch / 8) {
        const int len = tickLength(y, w);
        p.fillRect(w - len, y, len, 1, ink);
    }
    p.setPen(ink);
    for (int n = 1; n <= 2; ++n)
        p.drawText(QRect(2, n * inch + 2, 12, 11), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
    return img;
}
