/*
 * Tests the base-strip drawing, the border flood fill, the temporary bitmap path and the bitmap
 * save and load helpers on plain images, without any window. Each strip test starts from
 * renderedBlank's white picture with a black frame and a red vertical stroke, calls drawBaseStrip
 * with the picture height and a colour, then checks the expected strip rectangle with allOf and
 * every other pixel with sameOutside. The file tests write into a QTemporaryDir and read header
 * fields back at fixed little-endian byte offsets. initTestCase turns on QStandardPaths test mode
 * before anything asks for the cache location, so temporaryBitmapPath resolves into a test folder.
 */
#include "outputs/BaseStrip.h"
#include "outputs/PictureFile.h"

#include "runtime/bmpfile.h"
#include "runtime/exceptions.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A rendered blank stand-in: white with a black one-pixel outline and some "letters".
QImage renderedBlank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // Format_RGB32 stores alpha as 0xFF, the same alpha qRgb produces, so later pixel()
    // comparisons against qRgb values match exactly. For 960 x 144 the red stroke runs over rows
    // 99 to 123 at x = 480, starting ten rows above the strip's top row 109 and ending inside it.
    image.fill(Qt::white);
    // Top and bottom rows of the outline.
    for (int x = 0; x < w; ++x) {
        image.setPixel(x, 0, qRgb(0, 0, 0));
        image.setPixel(x, h - 1, qRgb(0, 0, 0));
    }
    // Left and right columns of the outline, overlapping the corner pixels already set.
    for (int y = 0; y < h; ++y) {
        image.setPixel(0, y, qRgb(0, 0, 0));
        image.setPixel(w - 1, y, qRgb(0, 0, 0));
    }
    // A letter stroke in red reaching from above into the strip's area.
    for (int y = h - 45; y < h - 20; ++y)
        image.setPixel(w / 2, y, qRgb(255, 0, 0));
    return image;
}

// Bounds are inclusive because QRect's bottom() and right() are the last row and column. Alpha is
// masked off so only RGB counts. An area with zero width or height makes the loops run zero times
// and yields true.
bool allOf(const QImage &image, QRect area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}

// Walks a's size and reads b at the same points, so both images are expected to have the same
// size. Whole pixels are compared, alpha included, unlike allOf.
bool sameOutside(const QImage &a, const QImage &b, QRect area) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!area.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

class TestBaseStrip : public QObject {
    Q_OBJECT
private slots:
    // Must run before the first temporaryBitmapPath call, or the path would point into the real
    // cache folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void blackStripCoversItsArea_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QRect>("area");
        // Both rows put the strip 15 pixels from the left, 16 from the right, 35 rows above the
        // bottom and 6 rows short of it: 960 - 16 = 944, 144 - 35 = 109, 144 - 6 = 138, and for
        // the small blank 96 - 16 = 80, 47 - 35 = 12, 47 - 6 = 41.
        QTest::newRow("designed blank") << 960 << 144 << QRect(QPoint(15, 109), QPoint(944, 138));
        QTest::newRow("smallest blank") << 96 << 47 << QRect(QPoint(15, 12), QPoint(80, 41));
    }
    void blackStripCoversItsArea() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QRect, area);
        const QImage before = renderedBlank(w, h);
        QImage image = before;
        // The second argument is the picture height, here the same as image.height().
        drawBaseStrip(image, h, Qt::black);
        QVERIFY(allOf(image, area, qRgb(0, 0, 0)));
        // Margins and everything above stay as rendered, the letter above the strip included.
        QVERIFY(sameOutside(image, before, area));
        // The row just above the strip still shows the red stroke: row 108 for 960 x 144 (stroke
        // 99..123) and row 11 for 96 x 47 (stroke 2..26).
        QCOMPARE(image.pixel(w / 2, area.top() - 1), qRgb(255, 0, 0));
    }

    void colouredStripHasABlackFrameAndColouredInside() {
        QImage image = renderedBlank(960, 144);
        drawBaseStrip(image, 144, QColor(200, 0, 0));
        const QRect area(QPoint(15, 109), QPoint(944, 138));
        // Top edge of the frame, one pixel high across the full strip width.
        QVERIFY(allOf(image, QRect(area.left(), area.top(), area.width(), 1), qRgb(0, 0, 0)));
        // Bottom edge.
        QVERIFY(allOf(image, QRect(area.left(), area.bottom(), area.width(), 1), qRgb(0, 0, 0)));
        // Left edge, one pixel wide over the full strip height.
        QVERIFY(allOf(image, QRect(area.left(), area.top(), 1, area.height()), qRgb(0, 0, 0)));
        // Right edge.
        QVERIFY(allOf(image, QRect(area.right(), area.top(), 1, area.height()), qRgb(0, 0, 0)));
        // Shrinking by one pixel on every side leaves exactly the interior, which must be the
        // requested colour.
        QVERIFY(allOf(image, area.adjusted(1, 1, -1, -1), qRgb(200, 0, 0)));
    }

    void colouredStripAfterABlackOneIsStillColoured() {
        QImage image = renderedBlank(300, 100);
        drawBaseStrip(image, 100, Qt::black);
        drawBaseStrip(image, 100, QColor(0, 0, 255));
        // A black strip drawn first must not block the later blue fill, so the strip must not rely
        // on fill-until-black over what it drew before.
        QCOMPARE(image.pixel(100, 100 - 20), qRgb(0, 0, 255));
    }

    void roundedCornersInsideTheAreaAreCovered() {
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Pixels "outside the arc" of a rounded corner, inside the strip's area.
        image.setPixel(16, 70, qRgb(0, 128, 128));
        drawBaseStrip(image, 80, Qt::black);
        QCOMPARE(image.pixel(16, 70), qRgb(0, 0, 0));
    }

    void floodFillStopsAtTheBorder() {
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 0; y < 5; ++y)
            image.setPixel(2, y, qRgb(0, 0, 0));
        // The black column at x = 2 is the border; the fill from (0, 0) spreads over columns 0 and
        // 1 of every row and cannot cross to the right.
        floodFillToBorder(image, QPoint(0, 0), qRgb(0, 0, 0), qRgb(0, 255, 0));
        // Farthest corner of the seeded side, reached through the four-row spread.
        QCOMPARE(image.pixel(1, 4), qRgb(0, 255, 0));
        // Beyond the border column nothing is filled.
        QCOMPARE(image.pixel(3, 0), qRgb(255, 255, 255));
        // A seed on the border changes nothing.
        const QImage before = image;
        floodFillToBorder(image, QPoint(2, 2), qRgb(0, 0, 0), qRgb(0, 0, 255));
        QCOMPARE(image, before);
        // A seed outside the image changes nothing either.
        floodFillToBorder(image, QPoint(9, 9), qRgb(0, 0, 0), qRgb(0, 0, 255));
        QCOMPARE(image, before);
    }

    // The folder must already exist when the path is returned, since no test creates it.
    void temporaryBitmapLivesInTheCacheFolder() {
        const QString path = temporaryBitmapPath();
        QVERIFY(path.endsWith("/xyz.bmp"));
        // Checked against the test-mode cache location set in initTestCase.
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        QVERIFY(QFileInfo(path).dir().exists());
    }

    void pictureFilesRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.bmp");
        QImage picture = renderedBlank(96, 47);
        runtime::saveBmpFile(picture, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        const auto le32 = [&](int at) {
            return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
                   quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        // Offsets 14, 18 and 22 are the information header size, width and height of the standard
        // BMP layout.
        QCOMPARE(le32(14), 40u);   // information header size
        QCOMPARE(le32(18), 96u);   // width
        QCOMPARE(le32(22), 47u);   // height
        // Offsets 38 and 42 are horizontal and vertical resolution in pixels per metre.
        QCOMPARE(le32(38), 3780u); // 96 dpi
        QCOMPARE(le32(42), 3780u);
        const QImage back = loadBitmapFile(path);
        // The conversion keeps the comparison independent of the format loadBitmapFile returns.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
    }

    void unwritableTargetsRaiseAndKeepTheOldFile() {
        QTemporaryDir dir;
        const QString existing = dir.filePath("keep.bmp");
        runtime::saveBmpFile(renderedBlank(96, 47), existing);
        // The bytes are kept so the last step can show a failed save leaves the old file as it
        // was.
        const QByteArray before = [&] {
            QFile f(existing);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        const QString missingFolder = dir.filePath("nowhere/out.bmp");
        try {
            runtime::saveBmpFile(renderedBlank(96, 47), missingFolder);
            QFAIL("no error");
        } catch (const runtime::EFCreateError &error) {
            // The exception text carries the path with no trailing period.
            QCOMPARE(error.message(), "Cannot create file " + missingFolder);
        }
        // A failed save must not leave a partial file behind.
        QVERIFY(!QFile::exists(missingFolder));

        // A folder with the target's name must also raise, not be written into.
        QDir(dir.path()).mkdir("folder.bmp");
        QVERIFY_THROWS_EXCEPTION(runtime::EFCreateError,
                                 runtime::saveBmpFile(renderedBlank(96, 47), dir.filePath("folder.bmp")));

        // Read-only file plus a folder without write permission: neither overwriting in place nor
        // writing a new file beside it can succeed.
        QFile::setPermissions(existing, QFile::ReadOwner);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // A user such as root can still write, so the expected failure would not happen.
        if (QFileInfo(existing).isWritable())
            QSKIP("running with rights that ignore file permissions");
        QVERIFY_THROWS_EXCEPTION(runtime::EFCreateError,
                                 runtime::saveBmpFile(renderedBlank(300, 100), existing));
        QFile f(existing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Write permission is restored so QTemporaryDir can remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void unreadableBitmapRaisesCannotOpen() {
        try {
            loadBitmapFile("/nonexistent/xyz.bmp");
            QFAIL("no error");
        } catch (const runtime::EFOpenError &error) {
            QCOMPARE(error.message(), QString("Cannot open file /nonexistent/xyz.bmp"));
        }
    }
};

// QTEST_MAIN builds the application object and runs every private slot in declaration order.
QTEST_MAIN(TestBaseStrip)
#include "tst_basestrip.moc"
