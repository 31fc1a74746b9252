/*
 * Checks the pictures that TLMDShapeControl draws, pixel by pixel, both from RenderBitmap and on
 * screen. Each test sets up a display with designPattern, changes a few properties, and inspects
 * the image. It uses the fixture's isBlack, isWhite, insideOutline, inkCount and inkBox, plus the
 * helpers below for edges, connectivity and the set of colours used. Several tests draw twice with
 * one property changed and compare the two pictures, so any difference can be laid to that
 * property alone. The screen test grabs a real panel and compares it with the bitmap, except where
 * the blank leaves the panel showing.
 */
#include "patternfixture.h"

#include "captiontypesetter.h"
#include "runtime/application.h"
#include "waitbudget.h"

#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QTest>

#include <queue>

namespace {

// Whether a white path leads from the blank's centre to the pixel.
bool reachableFromCentre(const QImage &image, QPoint target) {
    // Breadth-first flood fill over white pixels in four directions from the image centre; it
    // returns as soon as the target is taken from the queue.
    const int w = image.width();
    const int h = image.height();
    std::vector<char> seen(size_t(w) * h, 0);
    std::queue<QPoint> open;
    open.push(QPoint(w / 2, h / 2));
    // One flag per pixel, indexed as row times width plus column. The centre is marked before the
    // loop so it is never queued twice.
    seen[size_t(h / 2) * w + w / 2] = 1;
    while (!open.empty()) {
        const QPoint p = open.front();
        open.pop();
        if (p == target)
            return true;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || seen[size_t(q.y()) * w + q.x()])
                continue;
            // A neighbour is marked seen whether it is white or not, so each pixel is tested once
            // and black pixels are never queued. A black target can therefore be found only when
            // it is the centre itself.
            seen[size_t(q.y()) * w + q.x()] = 1;
            if (isWhite(image.pixel(q)))
                open.push(q);
        }
    }
    return false;
}

// Index of the first black pixel in row 0 or in column 0, or -1 when that edge has none; with a
// rounded outline this is where the straight edge begins.
int firstBlack(const QImage &image, bool alongRow) {
    const int n = alongRow ? image.width() : image.height();
    for (int i = 0; i < n; ++i)
        if (isBlack(alongRow ? image.pixel(i, 0) : image.pixel(0, i)))
            return i;
    return -1;
}

QSet<QRgb> coloursIn(const QImage &image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

} // namespace

// The pattern display's pictures, pixel by pixel.
class TestPatternPixels : public QObject {
    Q_OBJECT
private slots:
    void cornerSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("straightFrom"); // first outline pixel of row 0 and of column 0
        // straightFrom fits (c - 1) div 2, where c is percent times the height div 100. 33 at
        // height 47 gives c = 15 and 7, and 100 at 144 gives c = 144 and 71. 0 gives c = 0, and (0
        // - 1) / 2 truncates to 0.
        QTest::newRow("0: square") << 100 << 47 << 0 << 0;
        QTest::newRow("33 at 100x47: 15x15") << 100 << 47 << 33 << 7;
        QTest::newRow("50 at 100x47: 23x23") << 100 << 47 << 50 << 11;
        QTest::newRow("100 at 100x47: half circles") << 100 << 47 << 100 << 23;
        QTest::newRow("50 at 960x144: 72x72") << 960 << 144 << 50 << 35;
        QTest::newRow("100 at 960x144: 144x144") << 960 << 144 << 100 << 71;
    }
    void cornerSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, percent);
        QFETCH(int, straightFrom);
        TLMDShapeControl display;
        designPattern(display, QString());
        display.setWidth(width);
        display.setHeight(height);
        display.setRoundPercent(percent);
        const QImage image = display.RenderBitmap();
        QCOMPARE(image.size(), QSize(width, height));

        // The outline meets the edges at the same distance from every corner.
        QCOMPARE(firstBlack(image, true), straightFrom);
        QCOMPARE(firstBlack(image, false), straightFrom);
        // Mirroring both ways turns the picture half round, so the same row-0 and column-0 scans
        // now check the bottom-right corner.
        const QImage turned = image.mirrored(true, true);
        QCOMPARE(firstBlack(turned, true), straightFrom);
        QCOMPARE(firstBlack(turned, false), straightFrom);
        // The middle of every edge is black, so the outline runs along all four sides and not only
        // near the corners.
        QVERIFY(isBlack(image.pixel(width / 2, 0)));
        QVERIFY(isBlack(image.pixel(width / 2, height - 1)));
        QVERIFY(isBlack(image.pixel(0, height / 2)));
        QVERIFY(isBlack(image.pixel(width - 1, height / 2)));

        // The outline is closed: the corners outside it are white and cannot be reached from inside.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)}) {
            // Corners are white only when rounded; at 0 they lie on the outline. Either way none
            // is reachable through white from the centre, so the outline has no gap.
            QCOMPARE(isWhite(image.pixel(corner)), percent > 0);
            QVERIFY(!reachableFromCentre(image, corner));
        }
        // Nothing but black and white: no smoothing of the outline.
        QCOMPARE(coloursIn(image), (QSet<QRgb>{0xFF000000u, 0xFFFFFFFFu}));
    }

    void outlineOnOff_data() {
        QTest::addColumn<int>("bevel");
        QTest::newRow("outline on") << 1;
        QTest::newRow("outline off") << 0;
    }
    void outlineOnOff() {
        QFETCH(int, bevel);
        TLMDShapeControl display;
        designPattern(display, QString());
        display.Bevel().setWidth(bevel);
        const QImage image = display.RenderBitmap();
        const int w = image.width();
        const int h = image.height();
        // With an outline, every pixel of the four border lines is black; without one, none is.
        for (int x = 0; x < w; ++x) {
            QCOMPARE(isBlack(image.pixel(x, 0)), bevel == 1);
            QCOMPARE(isBlack(image.pixel(x, h - 1)), bevel == 1);
        }
        for (int y = 0; y < h; ++y) {
            QCOMPARE(isBlack(image.pixel(0, y)), bevel == 1);
            QCOMPARE(isBlack(image.pixel(w - 1, y)), bevel == 1);
        }
        // No text is set, so nothing may be drawn inside the outline in either case.
        QCOMPARE(inkCount(image, insideOutline(image)), 0);
    }

    void outlineOffMovesTextLeftAndUp_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("outline letters") << int(tdOutline);
        QTest::newRow("filled letters") << int(tdNone);
    }
    void outlineOffMovesTextLeftAndUp() {
        QFETCH(int, style);
        TLMDShapeControl display;
        designPattern(display);
        display.Caption().FontFX().setStyle(TLMDThreeDStyle(style));
        const QImage on = display.RenderBitmap();
        display.Bevel().setWidth(0);
        const QImage off = display.RenderBitmap();
        // Over a thousand ink pixels show the text is really drawn, so the shift comparison below
        // is not between two blank pictures.
        QVERIFY(inkCount(on, insideOutline(on)) > 1000);
        // Without the outline, the whole picture is the outlined one moved one pixel left and up.
        // The two-pixel margin keeps the border lines, which differ, out of the comparison.
        for (int y = 2; y < on.height() - 2; ++y)
            for (int x = 2; x < on.width() - 2; ++x)
                QCOMPARE(off.pixel(x - 1, y - 1), on.pixel(x, y));
    }

    void bitmapWhiteScreenTeal_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("bevel");
        QTest::newRow("rounded, outline on") << 50 << 1;
        QTest::newRow("rounded, outline off") << 50 << 0;
        QTest::newRow("square, outline off") << 0 << 0;
    }
    void bitmapWhiteScreenTeal() {
        QFETCH(int, percent);
        QFETCH(int, bevel);
        // The panel is filled with teal so that any place the display leaves unpainted can be told
        // apart from its white and black.
        const QColor teal(0, 128, 128);
        QWidget panel;
        panel.setAutoFillBackground(true);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, teal);
        panel.setPalette(palette);
        panel.resize(1030, 360);
        auto *display = new TLMDShapeControl(&panel);
        display->move(35, 45);
        designPattern(*display);
        display->setRoundPercent(percent);
        display->Bevel().setWidth(bevel);
        panel.show();
        QVERIFY(waitbudget::windowExposed(&panel));

        const QImage bitmap = display->RenderBitmap();
        // The grab is cut to the display's rectangle and converted to 32-bit RGB, so its pixels
        // compare directly as QRgb values with the bitmap.
        const QImage screen =
            panel.grab().toImage().copy(display->geometry()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), bitmap.size());
        int uncovered = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                const QRgb b = bitmap.pixel(x, y);
                const QRgb s = screen.pixel(x, y);
                // Where the screen shows teal the display did not paint, and the bitmap must be
                // white there; every other pixel must be identical on screen and in the bitmap.
                if (s == teal.rgb()) {
                    // Where the blank does not reach, the panel shows on screen and white in the bitmap.
                    QVERIFY2(isWhite(b), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    ++uncovered;
                } else {
                    QCOMPARE(s, b);
                }
            }
        }
        // Pixel (0, 0) lies outside a rounded blank. The right column at row 70 and the bottom row
        // at column 480 show the panel only when the outline is off.
        QCOMPARE(screen.pixel(0, 0) == teal.rgb(), percent > 0);
        QCOMPARE(screen.pixel(bitmap.width() - 1, 70) == teal.rgb(), bevel == 0);
        QCOMPARE(screen.pixel(480, bitmap.height() - 1) == teal.rgb(), bevel == 0);
        // Only a square blank with its outline would cover every pixel; that combination is not
        // among the rows, so each row must leave some panel showing.
        QVERIFY(uncovered > 0 || (percent == 0 && bevel == 1));
    }

    void emptyTextDrawsTheBlankAlone_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("outline, one line") << int(tdOutline) << false;
        QTest::newRow("outline, multiline") << int(tdOutline) << true;
        QTest::newRow("filled, one line") << int(tdNone) << false;
        QTest::newRow("filled, multiline") << int(tdNone) << true;
    }
    void emptyTextDrawsTheBlankAlone() {
        QFETCH(int, style);
        QFETCH(bool, multiLine);
        TLMDShapeControl display;
        designPattern(display, QString());
        display.Caption().FontFX().setStyle(TLMDThreeDStyle(style));
        display.Caption().setMultiLine(multiLine);
        display.Caption().setAlignment(multiLine ? agCenter : agTopLeft);
        display.Caption().FontFX().setPosX(20);
        const QImage image = display.RenderBitmap();
        // An empty caption draws no ink in any style or layout, while the outline is still drawn
        // at the top-left corner.
        QCOMPARE(inkCount(image, insideOutline(image)), 0);
        QVERIFY(isBlack(image.pixel(0, 0)));
        // The centred layout still measures (a blank) and takes the offsets back.
        QCOMPARE(display.Caption().FontFX().PosX(), quint16(multiLine ? 0 : 20));
    }

    void letterStyles_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("outline letters hollow") << int(tdOutline);
        QTest::newRow("filled letters solid") << int(tdNone);
    }
    void letterStyles() {
        QFETCH(int, style);
        TLMDShapeControl display;
        designPattern(display, QStringLiteral("H H"));
        display.Caption().Font().setColor(runtime::clRed);
        display.Caption().FontFX().setStyle(TLMDThreeDStyle(style));
        const QImage image = display.RenderBitmap();
        // Only the blank's white, its black outline and the letter colour: no smoothing, no background.
        QCOMPARE(coloursIn(image), (QSet<QRgb>{0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u}));

        // The left stem of the first H, at a quarter of its height (above the bar).
        const QRect ink = inkBox(image, insideOutline(image));
        // A quarter of the way down the ink box, the scan row crosses the stems of each H above
        // its bar.
        const int y = ink.top() + ink.height() / 4;
        int stemLeft = ink.left();
        int stemRight = stemLeft;
        // Widens the stem until the pixel after it is white, but never stops before the span
        // reaches four pixels; the midpoint of that span is then tested.
        while (image.pixel(stemRight + 1, y) != 0xFFFFFFFFu || stemRight < stemLeft + 3)
            ++stemRight;
        const QRgb middle = image.pixel((stemLeft + stemRight) / 2, y);
        // Outline letters keep white inside the stem with the letter colour on its edge; filled
        // letters carry the colour right through and are over ten pixels wide.
        if (style == tdOutline) {
            QCOMPARE(middle, 0xFFFFFFFFu);
            QCOMPARE(image.pixel(stemLeft, y), 0xFFFF0000u);
        } else {
            QCOMPARE(middle, 0xFFFF0000u);
            QVERIFY(stemRight - stemLeft > 10);
        }
        // Between the two letters the blank stays white.
        QCOMPARE(image.pixel(ink.center().x(), y), 0xFFFFFFFFu);
    }

    void systemColourResolvedAtEachDrawing() {
        TLMDShapeControl display;
        designPattern(display, QStringLiteral("I"));
        display.Caption().FontFX().setStyle(tdNone);
        display.Caption().Font().setColor(runtime::clWindowText);
        const QPalette saved = QGuiApplication::palette();
        // The same display is drawn under two palettes and its ink follows each one, so
        // clWindowText is looked up at drawing time, not when the colour was set.
        for (const QColor colour : {QColor(0, 0, 255), QColor(0, 160, 0)}) {
            QPalette palette = saved;
            palette.setColor(QPalette::WindowText, colour);
            QGuiApplication::setPalette(palette);
            const QImage image = display.RenderBitmap();
            const QRect ink = inkBox(image, insideOutline(image));
            QCOMPARE(QColor(image.pixel(ink.center())), colour);
        }
        // Restoring the palette keeps later tests from drawing with the changed text colour.
        QGuiApplication::setPalette(saved);
    }

    void tracingAfterEveryCharacter_data() {
        QTest::addColumn<int>("tracing");
        QTest::newRow("wider") << 7;
        QTest::newRow("much wider") << 30;
        QTest::newRow("closer") << -5;
    }
    void tracingAfterEveryCharacter() {
        QFETCH(int, tracing);
        auto stemDistance = [](int t) {
            TLMDShapeControl display;
            designPattern(display, QStringLiteral("III"));
            display.Caption().FontFX().setStyle(tdNone);
            display.Caption().Font().setHeight(-40);
            display.Caption().FontFX().setTracing(t);
            const QImage image = display.RenderBitmap();
            const QRect ink = inkBox(image, insideOutline(image));
            QList<int> starts;
            // Records where each run of ink begins along the middle row of the ink box; three I's
            // give three starts.
            for (int x = 1; x < image.width() - 1; ++x)
                if (!isWhite(image.pixel(x, ink.center().y())) &&
                    isWhite(image.pixel(x - 1, ink.center().y())))
                    starts << x;
            return starts;
        };
        const QList<int> normal = stemDistance(0);
        const QList<int> traced = stemDistance(tracing);
        QCOMPARE(normal.size(), 3);
        QCOMPARE(traced.size(), 3);
        // Each character moves the next one on by the tracing, the first one stays.
        QCOMPARE(traced[0], normal[0]);
        // Gaps grow by exactly the tracing: at 7 each stem starts 7 pixels further from the one
        // before than at tracing 0, and at -5 it starts 5 pixels closer.
        QCOMPARE(traced[1] - traced[0], normal[1] - normal[0] + tracing);
        QCOMPARE(traced[2] - traced[1], normal[2] - normal[1] + tracing);
    }

    // Letters a face would join stay single letters: from Tracing 0 to 1 every letter after the
    // first moves one pixel further on, and none changes its shape.
    void letterShapesDoNotChangeWithTheTracing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("fi") << "fi";
        QTest::newRow("ffi") << "ffi";
        QTest::newRow("fl") << "fl";
    }
    void letterShapesDoNotChangeWithTheTracing() {
        QFETCH(QString, text);
        auto inkWidth = [&](int tracing) {
            TLMDShapeControl display;
            designPattern(display, text);
            // An empty style set removes bold, italic and the other style flags before measuring.
            display.Caption().Font().setStyle({});
            display.Caption().FontFX().setTracing(tracing);
            const QImage image = display.RenderBitmap();
            return inkBox(image, insideOutline(image)).width();
        };
        // Each step of one in tracing moves every letter after the first one pixel more, while the
        // tracing after the last letter adds no ink. "ffi" therefore widens by 2 per step, which
        // holds only if no letters are joined at tracing 0.
        QCOMPARE(inkWidth(1) - inkWidth(0), int(text.size()) - 1);
        QCOMPARE(inkWidth(2) - inkWidth(1), int(text.size()) - 1);
    }

    void tracingIsSetBackAfterDrawing() {
        TLMDShapeControl display;
        designPattern(display);
        display.Caption().FontFX().setTracing(-100);
        QFont other(QStringLiteral("Liberation Sans"));
        other.setPixelSize(20);

        QImage drawn(960, 144, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            painter.setFont(other);
            // PaintTo draws on a painter that already holds another font; afterwards the painter
            // must show no letter spacing left over from tracing -100.
            display.PaintTo(painter);
            QCOMPARE(painter.font().letterSpacing(), 0.0);
            painter.drawText(QPoint(500, 130), QStringLiteral("Kerfline"));
        }
        QImage expected(960, 144, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            // The reference draws the display and the word with separate painters, so no state can
            // pass from PaintTo to the word; drawn must match it exactly.
            display.PaintTo(painter);
        }
        {
            QPainter painter(&expected);
            painter.setFont(other);
            painter.drawText(QPoint(500, 130), QStringLiteral("Kerfline"));
        }
        QCOMPARE(drawn, expected);

        // At -100 the letters overlap: the word takes far less room than at normal spacing.
        const QRect crowded = inkBox(drawn, QRect(1, 1, 958, 110));
        display.Caption().FontFX().setTracing(0);
        const QImage normal = display.RenderBitmap();
        // The crowded caption is under a third of its normal width, which shows that -100 really
        // took effect.
        QVERIFY(crowded.width() * 3 < inkBox(normal, insideOutline(normal)).width());
    }

    void offsetsBeyondTheBlankDrawNoText_data() {
        QTest::addColumn<int>("posX");
        QTest::addColumn<int>("posY");
        // Offsets larger than the blank push the text wholly out of the drawn area. PosX 94 at
        // width 96 is the smallest such case in these rows, and it too must leave no ink.
        QTest::newRow("PosX 500 at W 96") << 500 << 0;
        QTest::newRow("PosY 300 at H 47") << 0 << 300;
        QTest::newRow("PosX just past the right edge") << 94 << 0;
    }
    void offsetsBeyondTheBlankDrawNoText() {
        QFETCH(int, posX);
        QFETCH(int, posY);
        TLMDShapeControl display;
        designPattern(display, QStringLiteral("Tamberlyn"));
        display.setWidth(96);
        display.setHeight(47);
        display.Caption().Font().setHeight(-20);
        display.Caption().FontFX().setPosX(quint16(posX));
        display.Caption().FontFX().setPosY(quint16(posY));
        const QImage image = display.RenderBitmap();
        QCOMPARE(inkCount(image, insideOutline(image)), 0);
        // Zeroing the offsets brings the ink back, so the empty picture above comes from the
        // offsets and not from the font or size.
        display.Caption().FontFX().setPosX(0);
        display.Caption().FontFX().setPosY(0);
        const QImage drawn = display.RenderBitmap();
        QVERIFY(inkCount(drawn, insideOutline(drawn)) > 0);
    }

    void singleLineIsCutAtTheInnerRectangle() {
        TLMDShapeControl display;
        designPattern(display, QStringLiteral("Tamberlyn Tamberlyn"));
        display.setWidth(300);
        display.Caption().Font().setColor(runtime::clRed);
        display.Caption().FontFX().setStyle(tdNone);
        display.Caption().FontFX().setPosY(60);
        const QImage image = display.RenderBitmap();
        // Every pixel of the right column and the bottom row stays outline black, although PosY 60
        // and a width of 300 leave the caption overlapping them.
        for (int y = 0; y < image.height(); ++y)
            QVERIFY(isBlack(image.pixel(image.width() - 1, y)));
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(isBlack(image.pixel(x, image.height() - 1)));
        // The text does reach the right and bottom edges, so the cut is what keeps the outline.
        QVERIFY(inkCount(image, QRect(image.width() - 20, 1, 19, 142)) > 0);
        QVERIFY(inkCount(image, QRect(1, image.height() - 10, 298, 9)) > 0);
    }

    void ampersandAndTabsAreDrawn() {
        TLMDShapeControl display;
        // A lone ampersand is drawn as ink rather than dropped.
        designPattern(display, QStringLiteral("&"));
        display.Caption().Font().setHeight(-40);
        QImage image = display.RenderBitmap();
        QVERIFY(inkCount(image, insideOutline(image)) > 0);

        auto inkWidth = [&](const QString &text) {
            display.Caption().setCaption(text);
            const QImage drawn = display.RenderBitmap();
            return inkBox(drawn, insideOutline(drawn)).width();
        };
        // A tab reaches the next stop, eight average character widths on.
        const QFont layout = CaptionTypesetter::layoutFont(display.Caption().Font().toQFont());
        // The stop width comes from the layout font's metrics. "I\tI" being wider than the stop
        // and "I I" narrower shows the tab is laid out as a jump, not as one blank.
        const int stop = 8 * QFontMetrics(layout).averageCharWidth();
        QVERIFY(inkWidth(QStringLiteral("I\tI")) > stop);
        QVERIFY(inkWidth(QStringLiteral("I I")) < stop);
    }

    void multilineCentresAndTakesTheOffsetsBack() {
        TLMDShapeControl display;
        designPattern(display, QStringLiteral("Tamberlyn"));
        display.Caption().Font().setHeight(-60);
        display.Caption().setMultiLine(true);
        display.Caption().setAlignment(agCenter);
        display.Caption().FontFX().setPosX(200);
        display.Caption().FontFX().setPosY(50);
        const QImage first = display.RenderBitmap();
        QCOMPARE(display.Caption().FontFX().PosX(), quint16(0));
        QCOMPARE(display.Caption().FontFX().PosY(), quint16(0));

        TLMDShapeControl plain;
        designPattern(plain, QStringLiteral("Tamberlyn"));
        plain.Caption().Font().setHeight(-60);
        plain.Caption().setMultiLine(true);
        plain.Caption().setAlignment(agCenter);
        // A display never given offsets draws the same picture, so the offsets had no effect on
        // the drawing that cleared them.
        QCOMPARE(first, plain.RenderBitmap());

        // The block stands in the middle of the blank, across and down.
        const QRect ink = inkBox(first, insideOutline(first));
        // The centre of the ink lies within four pixels of 480, half of 960.
        QVERIFY2(qAbs(ink.center().x() - 480) <= 4, qPrintable(QString::number(ink.center().x())));
        const CaptionTypesetter typesetter(display.Caption().Font().toQFont(), 0);
        // The inner height of 142 starts at row 1, and a block one line high plus 2 is centred in
        // it. With a line height of 70, the block would start at 1 + 70 / 2 = 36. The ink must
        // fall within that one line.
        const int blockTop = 1 + (142 - (typesetter.lineHeight() + 2)) / 2;
        QVERIFY(ink.top() >= blockTop && ink.bottom() < blockTop + typesetter.lineHeight());

        // Back to one line: the text stands at the inner rectangle's corner.
        display.Caption().setMultiLine(false);
        display.Caption().setAlignment(agTopLeft);
        plain.Caption().setMultiLine(false);
        plain.Caption().setAlignment(agTopLeft);
        // With the offsets cleared, the two displays also match in the one-line, top-left layout.
        QCOMPARE(display.RenderBitmap(), plain.RenderBitmap());
    }

    void multilineBreaksAtBlanksAndCentresEachLine() {
        TLMDShapeControl display;
        designPattern(display, QStringLiteral("Tamberlyn Kerf"));
        display.Caption().Font().setHeight(-40);
        display.Caption().FontFX().setStyle(tdNone);
        display.setWidth(300);
        display.setHeight(200);
        display.Caption().setMultiLine(true);
        display.Caption().setAlignment(agCenter);
        const QImage image = display.RenderBitmap();
        // Two lines are expected at width 300. The inner height of 198 holds a block of 2 × lh + 2
        // centred from row 1, and each line's ink is looked for in its own band of lh rows.
        const CaptionTypesetter typesetter(display.Caption().Font().toQFont(), 0);
        const int lh = typesetter.lineHeight();
        const int blockTop = 1 + (198 - (2 * lh + 2)) / 2;
        const QRect firstLine = inkBox(image, QRect(1, blockTop, 298, lh));
        const QRect secondLine = inkBox(image, QRect(1, blockTop + lh, 298, lh));
        QVERIFY(firstLine.isValid() && secondLine.isValid());
        // Kerf on the second line is narrower than Tamberlyn on the first, and both centres lie
        // near 150, half the width, so each line is centred on its own.
        QVERIFY(secondLine.width() < firstLine.width());
        QVERIFY(qAbs(firstLine.center().x() - secondLine.center().x()) <= 3);
        QVERIFY(qAbs(firstLine.center().x() - 150) <= 4);
    }

    void wordWiderThanTheBlankIsNotBroken() {
        // The block gets a negative offset, truncated towards zero, and stays centred.
        auto render = [](int width) {
            TLMDShapeControl display;
            designPattern(display, QStringLiteral("Tamberlyn"));
            display.setWidth(width);
            display.setHeight(144);
            display.Caption().FontFX().setStyle(tdNone);
            display.Caption().setMultiLine(true);
            display.Caption().setAlignment(agCenter);
            // Returns the picture together with the word's width as measured by a typesetter at
            // tracing 0.
            return std::make_pair(
                display.RenderBitmap(),
                CaptionTypesetter(display.Caption().Font().toQFont(), 0).width(u"Tamberlyn"));
        };
        const auto [narrow, textWidth] = render(96);
        const auto [wide, unused] = render(960);
        Q_UNUSED(unused);
        // tw adds 2 to the measured width, and 94 is the inner width of the narrow blank. A wider
        // block gets a negative offset: with tw = 101, (94 - 101) / 2 is -3 by truncation.
        const int tw = textWidth + 2;
        QVERIFY(tw > 94);
        const int narrowOffset = (94 - tw) / 2;
        QVERIFY(narrowOffset < 0);
        // In the wide blank the block starts (958 - tw) / 2 in; with tw = 101 that is 428. Narrow
        // column x should then match wide column x + 431 across all inner rows.
        const int shift = (958 - tw) / 2 - narrowOffset;
        for (int y = 1; y < 143; ++y)
            for (int x = 1; x < 95; ++x)
                QCOMPARE(narrow.pixel(x, y), wide.pixel(x + shift, y));
        // One line only: ink on both sides of the narrow blank, at the same height as the wide one's.
        QVERIFY(inkCount(narrow, QRect(1, 1, 5, 142)) > 0);
        QVERIFY(inkCount(narrow, QRect(89, 1, 5, 142)) > 0);
    }
};

// Builds the runtime application before running the slots, since they create widgets and change
// the application palette.
int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestPatternPixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_patternpixels.moc"
