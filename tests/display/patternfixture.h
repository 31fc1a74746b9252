#pragma once

#include "TLMDShapeControl.h"

#include <QImage>
#include <QRect>

// The pattern display as the main window designs it, in a face the tests install.
inline void designPattern(TLMDShapeControl &display, const QString &text = QStringLiteral("Tamberlyn")) {
    display.setWidth(960);
    display.setHeight(144);
    display.setShape(stRoundRect);
    display.setRoundPercent(0);
    display.Bevel().setWidth(1);
    display.Shadow().setStyle(hssNone);
    display.setColor(runtime::clMedGray);
    display.Caption().setCaption(text);
    display.Caption().setAlignment(agTopLeft);
    display.Caption().setMultiLine(false);
    auto &font = display.Caption().Font();
    font.setName(QStringLiteral("DejaVu Sans"));
    font.setHeight(-107);
    font.setStyle(runtime::fsBold);
    font.setColor(runtime::clBlack);
    auto &fx = display.Caption().FontFX();
    fx.setStyle(tdOutline);
    fx.setShadowDepth(0);
    fx.setLightDepth(0);
}

inline bool isWhite(QRgb p) {
    return (p & 0xFFFFFF) == 0xFFFFFF;
}
inline bool isBlack(QRgb p) {
    return (p & 0xFFFFFF) == 0;
}

// The smallest rectangle holding every pixel inside `within` that is not white.
inline QRect inkBox(const QImage &image, const QRect &within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (!isWhite(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline int inkCount(const QImage &image, const QRect &within) {
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += isWhite(image.pixel(x, y)) ? 0 : 1;
    return count;
}

// The blank's inside, without the one-pixel outline and the corners.
inline QRect insideOutline(const QImage &image) {
    return QRect(1, 1, image.width() - 2, image.height() - 2);
}
