/*
 * Tests the frame widgets by rendering each to an RGB32 image and checking chosen pixels against
 * the colours expected at edges, faces and backgrounds. The helpers work together: render grabs a
 * widget, inkBounds finds where anything was drawn on a plain background, and halves builds a
 * picture whose every pixel is known. The data-driven cases pair a `_data` slot with `QFETCH`, so
 * each row runs the same checks once. main builds the runtime application and installs typeface
 * substitutions before any case renders text.
 */
#include "TLMDDrawEdge.h"
#include "TLMDLabel.h"
#include "TLMDNImage.h"
#include "runtime/application.h"
#include "runtime/bevel.h"
#include "runtime/timage.h"
#include "runtime/tpanel.h"
#include "runtime/tshape.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QImage render(QWidget &w) {
    // Converting to RGB32 makes `pixel()` return opaque values whatever format the grab had, so
    // they compare equal to plain `qRgb` constants.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels that differ from the background.
QRect inkBounds(const QImage &img, QRgb background) {
    // A default QRect is null, and uniting with a null rect yields the other one, so an
    // all-background image returns an empty box that callers test with `isEmpty()`.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A 4 x 4 picture: left half red, right half blue.
QImage halves() {
    // The same format as render's output, so pixel comparisons after drawing it compare like with
    // like.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void panelBevels_data() {
        QTest::addColumn<int>("bevel");
        QTest::addColumn<int>("width");
        QTest::newRow("raised 3") << int(TPanel::Raised) << 3;
        QTest::newRow("lowered 2") << int(TPanel::Lowered) << 2;
        QTest::newRow("raised 1") << int(TPanel::Raised) << 1;
    }
    // The 30 x 20 panel is sampled at x 10 and y 10, away from the corners where two bevel sides
    // meet; raised puts highlight top and left and shadow bottom and right, lowered swaps them.
    void panelBevels() {
        QFETCH(int, bevel);
        QFETCH(int, width);
        TPanel panel;
        panel.resize(30, 20);
        panel.setColor(QColor(0, 128, 128));
        panel.setBevelOuter(TPanel::Bevel(bevel));
        panel.setBevelWidth(width);
        const QImage img = render(panel);
        const bool raised = bevel == TPanel::Raised;
        const QRgb light = runtime::btnHighlight().rgb(), dark = runtime::btnShadow().rgb();
        for (int i = 0; i < width; ++i) {
            QCOMPARE(img.pixel(10, i), raised ? light : dark);
            QCOMPARE(img.pixel(i, 10), raised ? light : dark);
            QCOMPARE(img.pixel(10, 19 - i), raised ? dark : light);
            QCOMPARE(img.pixel(29 - i, 10), raised ? dark : light);
        }
        // The first row inside the bevel must already be the face colour, so the bevel is exactly
        // `width` pixels thick.
        QCOMPARE(img.pixel(10, width), qRgb(0, 128, 128));
        QCOMPARE(img.pixel(29 - width, 19 - width), qRgb(0, 128, 128));
        // The client area is inset by the bevel on every side: width 3 gives QRect(3, 3, 24, 14).
        QCOMPARE(panel.clientRect(), QRect(width, width, 30 - 2 * width, 20 - 2 * width));
        // Children stand on the panel's face.
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(0, 128, 128));
    }

    void panelCaptionCentred() {
        TPanel panel;
        panel.resize(200, 25);
        panel.setCaption("Banner");
        // Cropping 2 pixels off each side keeps the bevel out of the ink; 200 x 25 becomes 196 x
        // 21.
        const QRect ink = inkBounds(render(panel).copy(2, 2, 196, 21), TPanel::btnFace().rgb());
        QVERIFY(!ink.isEmpty());
        // Adding 2 maps the crop's x back to the panel, whose middle is x 100; the text may be off
        // by at most 2 pixels.
        QVERIFY(qAbs((ink.left() + ink.right()) / 2 + 2 - 100) <= 2);
    }

    void shapeOutline_data() {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<int>("drawn");
        QTest::newRow("1 pixel") << 1 << 1;
        // A zero pen width still draws a one-pixel line.
        QTest::newRow("0 draws the thinnest line") << 0 << 1;
        QTest::newRow("2 pixels") << 2 << 2;
    }
    void shapeOutline() {
        QFETCH(int, penWidth);
        QFETCH(int, drawn);
        TShape shape;
        shape.resize(25, 22);
        shape.setPenWidth(penWidth);
        const QImage img = render(shape);
        // x 12 samples the top side and y 11 the right side of the 25 x 22 shape, clear of the
        // corners.
        for (int i = 0; i < drawn; ++i) {
            QCOMPARE(img.pixel(12, i), qRgb(0, 0, 0));
            QCOMPARE(img.pixel(24 - i, 11), qRgb(0, 0, 0));
        }
        // The pixel just past the outline is the white fill, so the line is exactly `drawn` pixels
        // wide.
        QCOMPARE(img.pixel(12, drawn), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(24 - drawn, 11), qRgb(255, 255, 255));
    }

    void imageClippedOrStretched() {
        QWidget back;
        back.setAutoFillBackground(true);
        back.setPalette(QPalette(Qt::green));
        back.resize(8, 8);
        TImage image(&back);
        image.setGeometry(0, 0, 8, 8);
        image.setImage(halves());
        // At its own size from the top-left corner: the rest of the control stays unpainted.
        QImage img = render(back);
        // The 4 x 4 picture sits at the top-left: red at (1,1), blue at (3,3), and (6,6) shows the
        // green parent.
        QCOMPARE(img.pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(3, 3), qRgb(0, 0, 255));
        QCOMPARE(img.pixel(6, 6), qRgb(0, 255, 0));
        // Picture larger than the control: clipped, not scaled.
        image.resize(3, 3);
        img = render(back);
        QCOMPARE(img.pixel(2, 2), qRgb(0, 0, 255));
        QCOMPARE(img.pixel(5, 5), qRgb(0, 255, 0));
        image.resize(8, 8);
        // Stretched to 8 x 8 each source pixel covers 2 x 2, so columns 0 to 3 are red and 4 to 7
        // blue.
        image.setStretch(true);
        img = render(back);
        QCOMPARE(img.pixel(1, 6), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(6, 6), qRgb(0, 0, 255));
    }

    // Turned text is taller than wide, and "reads upwards": the first letter is at the bottom.
    void labelReadsUpwards() {
        TLMDLabel label;
        label.resize(16, 80);
        label.setPalette(QPalette(Qt::white));
        label.setAutoFillBackground(true);
        label.setCaption("I.....");
        const QImage img = render(label);
        // The corner pixel is taken as the background because the text does not reach it.
        const QRect ink = inkBounds(img, img.pixel(0, 0));
        QVERIFY(ink.height() > 2 * ink.width());
        // The "I" is a long stroke along the text's line: it lies at the lower end.
        const QRect lower =
            inkBounds(img.copy(0, ink.center().y(), 16, 80 - ink.center().y()), img.pixel(0, 0));
        const QRect upper = inkBounds(img.copy(0, 0, 16, ink.center().y()), img.pixel(0, 0));
        QVERIFY(lower.width() > upper.width());
    }

    void etchedFrameOnAllSides() {
        QWidget back;
        back.setAutoFillBackground(true);
        back.setPalette(QPalette(QColor(192, 192, 192)));
        back.resize(40, 30);
        TLMDDrawEdge edge(&back);
        edge.setGeometry(0, 0, 40, 30);
        const QImage img = render(back);
        const QRgb dark = runtime::btnShadow().rgb(), light = runtime::btnHighlight().rgb();
        // Each side has a dark outer line and a light inner line, as an etched edge.
        QCOMPARE(img.pixel(20, 0), dark);
        QCOMPARE(img.pixel(20, 1), light);
        QCOMPARE(img.pixel(0, 15), dark);
        QCOMPARE(img.pixel(1, 15), light);
        QCOMPARE(img.pixel(20, 28), dark);
        QCOMPARE(img.pixel(20, 29), light);
        QCOMPARE(img.pixel(38, 15), dark);
        QCOMPARE(img.pixel(39, 15), light);
        // The middle shows the grey parent, so the edge paints only its lines.
        QCOMPARE(img.pixel(20, 15), qRgb(192, 192, 192));
        QVERIFY(edge.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void pictureClick_data() {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        // Release at (120, 40) lies past the 89-pixel width, so no click is counted.
        QTest::newRow("released inside") << QPoint(40, 40) << 1;
        QTest::newRow("released outside") << QPoint(120, 40) << 0;
    }
    void pictureClick() {
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        TLMDNImage image;
        image.resize(89, 81);
        QSignalSpy spy(&image, &TLMDNImage::clicked);
        QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseRelease(&image, Qt::LeftButton, {}, release);
        QCOMPARE(spy.size(), clicks);
        // A right click never adds to the count.
        QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(40, 40));
        QCOMPARE(spy.size(), clicks);
    }
};

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    TestWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgets.moc"
