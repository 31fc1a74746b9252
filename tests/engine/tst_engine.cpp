/*
 * Drives the engine loaded by EngineBinding without any window, writes its PDFs into a temporary
 * folder and reads them back with pdfprobe: page count and size, how each picture is encoded and
 * scaled, its exact pixels, and where it lands on a 96 dpi raster. Other cases check handle
 * lifetime, refusal off the GUI thread, error codes for bad values, pictures and targets, and the
 * answers of the set-up calls. initTestCase must run first: it writes the blank BMP that
 * exportBlank and the picture cases place. One engine, folder and blank serve every case.
 */
#include "engine_binding.h"
#include "fixture.h"
#include "pdf_probe.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <set>
#include <thread>

// The engine as the designer uses it: loaded by name, called by number, its PDFs read back.
class TestEngine : public QObject {
    Q_OBJECT
private:
    EngineBinding engine;
    QTemporaryDir dir;
    // 96 by 48 pixels in 8-pixel cells: 12 by 6 cells, one inch wide at 96 dpi.
    QImage blank = fixture::picture({96, 48});
    QString blankPath;

    // Data rows reuse one name, so each row overwrites the PDF of the row before.
    QString pdfPath(const QString &name) const { return dir.filePath(name + ".pdf"); }

    // Open, place the blank at (1, 1) at its own size, write, close: the Export PDF sequence.
    QString exportBlank(const QString &name, bool outlineOff) {
        // Window 0: nothing receives notifications. The designer's set-up turns the page to letter
        // landscape, 792 by 612 points.
        const VpeHandle doc = engine.openAsDesigner(0);
        if (!doc)
            return {};
        // Without this call the engine draws a frame around the picture, as frameFollowsOutline
        // checks.
        if (outlineOff)
            engine.frameOff(doc);
        // VPE_NO_SIZE for both extents places the picture at its own size, 96 pixels to the inch,
        // as extentsGiveTheSize shows.
        engine.picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, blankPath.toLocal8Bit().constData());
        const QString pdf = pdfPath(name);
        const bool written = engine.writePdf(doc, pdf.toLocal8Bit().constData()) == 1;
        // Closed whether or not the write succeeded; an empty result tells the caller it failed.
        engine.close(doc);
        return written ? pdf : QString();
    }

private slots:
    void initTestCase() {
        // On a failed load the message from dlerror becomes the failure text.
        QVERIFY2(engine.loaded(), EngineBinding::loadError().constData());
        QVERIFY(dir.isValid());
        // The refusal cases name this file as "xyz.bmp", so the name must stay.
        blankPath = fixture::writeBmp(dir.path(), "xyz.bmp", blank);
        QVERIFY(!blankPath.isEmpty());
    }

    void servesExactlyItsNumbers() {
        // Must list the same numbers as EngineBinding's entries: every other number in range has
        // to resolve to null, so a newly exported number fails here until it is added.
        const std::set<int> served{55, 57, 58, 63, 81, 104, 132, 146, 309, 315, 317, 322, 385};
        for (int number = VPE_ORDINAL_FIRST; number <= VPE_ORDINAL_LAST; ++number)
            QVERIFY2((engine.at(number) != nullptr) == served.count(number),
                     qPrintable(QString::number(number)));
        // The library file must also sit in the folder named by KERFLINE_BIN_DIR.
        const QFileInfo file(qEnvironmentVariable("KERFLINE_BIN_DIR") + "/libvpec3260.so");
        QVERIFY(file.isFile());
    }

    void openGivesFreshHandles() {
        const VpeHandle first = engine.openAsDesigner(0);
        const VpeHandle second = engine.openAsDesigner(0);
        QVERIFY(first != 0);
        QVERIFY(second != 0);
        QVERIFY(first != second);
        // The designer's set-up calls leave no error behind.
        QCOMPARE(engine.lastError(first), VPE_OK);
        QCOMPARE(engine.close(first), 1);
        // A second close finds no open document and returns 0.
        QCOMPARE(engine.close(first), 0);
        // The next open never hands out the closed number again.
        const VpeHandle third = engine.open(0, "Marlwick", 0x20311);
        QVERIFY(third != first);
        QCOMPARE(engine.close(second), 1);
        QCOMPARE(engine.close(third), 1);
    }

    void openIsRefusedOffTheGuiThread() {
        // Starting at -1 means a thread that never wrote its result fails the comparison with 0.
        VpeHandle doc = -1;
        std::thread caller([&] { doc = engine.open(0, "Marlwick", 0x20311); });
        // Joining before the comparison keeps the lambda's references alive and makes its write
        // visible here.
        caller.join();
        QCOMPARE(doc, VpeHandle(0));
    }

    void designedExport() {
        const QString pdf = exportBlank("designed", true);
        QVERIFY(!pdf.isEmpty());

        const pdfprobe::Info info = pdfprobe::info(pdf);
        QCOMPARE(info.pages, 1);
        // Letter landscape in points, from openAsDesigner's paper -2 and orientation 2.
        QCOMPARE(info.pageSize, QSizeF(792, 612));

        const QList<pdfprobe::Image> images = pdfprobe::images(pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].width, blank.width());
        QCOMPARE(images[0].height, blank.height());
        // "image" in the encoding column means a lossless encoding rather than JPEG.
        QCOMPARE(images[0].encoding, QString("image"));
        // 96 pixels over one inch: placed at its own size.
        QCOMPARE(images[0].xPpi, 96);
        QCOMPARE(images[0].yPpi, 96);

        const QList<QImage> extracted = pdfprobe::extractImages(pdf, dir.path());
        QCOMPARE(extracted.size(), 1);
        // Equality compares every pixel, so any resampling or colour loss fails.
        QCOMPARE(extracted[0], blank);

        const QImage page = pdfprobe::rasterAt96(pdf, dir.path());
        // 11 by 8.5 inches at 96 dpi: 1056 by 816 pixels.
        QCOMPARE(page.size(), QSize(1056, 816));
        // Each cell's middle pixel lands 1 cm in from the corner, one page pixel per picture pixel.
        for (int y = 4; y < blank.height(); y += 8)
            for (int x = 4; x < blank.width(); x += 8)
                QCOMPARE(page.pixel(fixture::oneCmAt96 + x, fixture::oneCmAt96 + y), blank.pixel(x, y));
        // Three pixels left of the picture and two past its right edge stay page white: no frame
        // and no stretching.
        QCOMPARE(page.pixel(fixture::oneCmAt96 - 3, fixture::oneCmAt96 + 10), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(fixture::oneCmAt96 + blank.width() + 2, fixture::oneCmAt96 + 10),
                 qRgb(255, 255, 255));
    }

    // 960 pixels at 96 dpi is 10 inches, 25.4 cm; from 1 cm it ends at 26.4 cm, inside the 27.94
    // cm page.
    void designerSizedBlank() {
        // The designer's blank: 10 inches wide fits at 1 cm inside the 11-inch page.
        const QImage big = fixture::picture({960, 289}, 16);
        const QString path = fixture::writeBmp(dir.path(), "big.bmp", big);
        const VpeHandle doc = engine.openAsDesigner(0);
        engine.frameOff(doc);
        const double bottom =
            engine.picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, path.toLocal8Bit().constData());
        // The call returns the picture's bottom in cm: 1 + 289 / 96 × 2.54, about 8.646; the 1e-9
        // tolerance allows no rounding to whole pixels.
        QVERIFY(std::abs(bottom - (1.0 + 289 / 96.0 * 2.54)) < 1e-9);
        const QString pdf = pdfPath("big");
        QCOMPARE(engine.writePdf(doc, pdf.toLocal8Bit().constData()), 1);
        QCOMPARE(engine.close(doc), 1);
        const QList<QImage> extracted = pdfprobe::extractImages(pdf, dir.path());
        QCOMPARE(extracted.size(), 1);
        QCOMPARE(extracted[0], big);
        const QImage page = pdfprobe::rasterAt96(pdf, dir.path());
        // A cell interior near the far corner at its own offset: the whole picture lands unscaled.
        QCOMPARE(page.pixel(fixture::oneCmAt96 + 960 - 8, fixture::oneCmAt96 + 289 - 8),
                 big.pixel(960 - 8, 289 - 8));
    }

    // Paper -2 is letter and -1 A4; orientation 2 is landscape and 1 portrait. Other values return
    // 0 and keep the page as it was. Zero skips the call, leaving the A4 portrait of a plain open.
    void pageFollowsPaperAndOrientation_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("paperResult");
        QTest::addColumn<int>("orientationResult");
        QTest::newRow("as opened: A4 portrait") << 0 << 0 << QSizeF(595, 842) << 0 << 0;
        QTest::newRow("letter") << -2 << 0 << QSizeF(612, 792) << 1 << 0;
        QTest::newRow("landscape") << 0 << 2 << QSizeF(842, 595) << 0 << 1;
        QTest::newRow("letter landscape") << -2 << 2 << QSizeF(792, 612) << 1 << 1;
        QTest::newRow("A4 portrait asked") << -1 << 1 << QSizeF(595, 842) << 1 << 1;
        QTest::newRow("unknown paper kept A4") << -3 << 2 << QSizeF(842, 595) << 0 << 1;
        QTest::newRow("unknown orientation kept") << -2 << 3 << QSizeF(612, 792) << 1 << 0;
    }
    void pageFollowsPaperAndOrientation() {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QSizeF, size);
        QFETCH(int, paperResult);
        QFETCH(int, orientationResult);
        // A plain open, not openAsDesigner, so the page starts A4 portrait.
        const VpeHandle doc = engine.open(0, "Marlwick", 0x20311);
        if (paper) {
            QCOMPARE(engine.paper(doc, paper), paperResult);
            // A refused value sets VPE_ERR_VALUE; an accepted one resets the error to VPE_OK.
            QCOMPARE(engine.lastError(doc), paperResult ? VPE_OK : VPE_ERR_VALUE);
        }
        if (orientation) {
            QCOMPARE(engine.orientation(doc, orientation), orientationResult);
            QCOMPARE(engine.lastError(doc), orientationResult ? VPE_OK : VPE_ERR_VALUE);
        }
        const QString pdf = pdfPath("paper");
        QCOMPARE(engine.writePdf(doc, pdf.toLocal8Bit().constData()), 1);
        QCOMPARE(engine.close(doc), 1);
        QCOMPARE(pdfprobe::info(pdf).pageSize, size);
    }

    void frameFollowsOutline_data() {
        QTest::addColumn<bool>("outlineOff");
        QTest::newRow("framed") << false;
        QTest::newRow("outline off: no frame") << true;
    }
    void frameFollowsOutline() {
        QFETCH(bool, outlineOff);
        const QString pdf = exportBlank("frame", outlineOff);
        QVERIFY(!pdf.isEmpty());
        const QImage page = pdfprobe::rasterAt96(pdf, dir.path());
        // One pixel left of the picture, and the column just past its last one: 38 + 96 = 134.
        // middle is row 62, halfway down.
        const int left = fixture::oneCmAt96 - 1;
        const int right = fixture::oneCmAt96 + blank.width();
        const int middle = fixture::oneCmAt96 + blank.height() / 2;
        // The frame counts as present only when both sides are darker than mid-grey.
        const bool dark = qGray(page.pixel(left, middle)) < 128 && qGray(page.pixel(right, middle)) < 128;
        QCOMPARE(dark, !outlineOff);
        // The frame lies outside: the picture's own edge pixels stay as they are.
        QCOMPARE(page.pixel(fixture::oneCmAt96 + 1, middle), blank.pixel(1, blank.height() / 2));
        QCOMPARE(page.pixel(right - 2, middle), blank.pixel(blank.width() - 2, blank.height() / 2));
    }

    void extentsGiveTheSize_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("xPpi");
        QTest::addColumn<int>("yPpi");
        // Width 2 × 2.54 cm is 2 inches for 96 pixels: 48 ppi, with the height keeping the ratio.
        // Both given as 2.54 cm: 96 pixels per inch across, 48 down.
        QTest::newRow("own size") << VPE_NO_SIZE << VPE_NO_SIZE << 96 << 96;
        QTest::newRow("width given, height follows") << 2.54 * 2 << VPE_NO_SIZE << 48 << 48;
        QTest::newRow("height given, width follows") << VPE_NO_SIZE << 2.54 << 48 << 48;
        QTest::newRow("both given") << 2.54 << 2.54 << 96 << 48;
    }
    void extentsGiveTheSize() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, xPpi);
        QFETCH(int, yPpi);
        const VpeHandle doc = engine.openAsDesigner(0);
        // A bottom below the top at 1 cm shows the picture was placed.
        QVERIFY(engine.picture(doc, 1.0, 1.0, width, height, blankPath.toLocal8Bit().constData()) > 1.0);
        const QString pdf = pdfPath("extents");
        QCOMPARE(engine.writePdf(doc, pdf.toLocal8Bit().constData()), 1);
        engine.close(doc);
        const QList<pdfprobe::Image> images = pdfprobe::images(pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].xPpi, xPpi);
        QCOMPARE(images[0].yPpi, yPpi);
    }

    void pictureIsReadWhenPlaced() {
        // The designer rewrites its bitmap for the next output while this page is still open.
        const QString path = fixture::writeBmp(dir.path(), "rewritten.bmp", blank);
        const VpeHandle doc = engine.openAsDesigner(0);
        engine.picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, path.toLocal8Bit().constData());
        // A different size and colour, so a file read at write time could not match blank.
        QImage other(64, 64, QImage::Format_RGB32);
        other.fill(Qt::red);
        QVERIFY(other.save(path, "BMP"));
        const QString pdf = pdfPath("rewritten");
        QCOMPARE(engine.writePdf(doc, pdf.toLocal8Bit().constData()), 1);
        engine.close(doc);
        const QList<QImage> extracted = pdfprobe::extractImages(pdf, dir.path());
        QCOMPARE(extracted.size(), 1);
        QCOMPARE(extracted[0], blank);
    }

    void refusedPictures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("error");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A missing file, PNG data under a .bmp name, a zero-length file and a folder are all
        // VPE_ERR_PICTURE; a bad width or position is VPE_ERR_VALUE.
        QTest::newRow("missing file") << "missing.bmp" << VPE_NO_SIZE << 1.0 << VPE_ERR_PICTURE;
        QTest::newRow("not a BMP") << "png.bmp" << VPE_NO_SIZE << 1.0 << VPE_ERR_PICTURE;
        QTest::newRow("empty BMP") << "empty.bmp" << VPE_NO_SIZE << 1.0 << VPE_ERR_PICTURE;
        QTest::newRow("folder") << "." << VPE_NO_SIZE << 1.0 << VPE_ERR_PICTURE;
        QTest::newRow("zero width") << "xyz.bmp" << 0.0 << 1.0 << VPE_ERR_VALUE;
        QTest::newRow("negative width") << "xyz.bmp" << -3.0 << 1.0 << VPE_ERR_VALUE;
        QTest::newRow("NaN position") << "xyz.bmp" << VPE_NO_SIZE << nan << VPE_ERR_VALUE;
    }
    void refusedPictures() {
        QFETCH(QString, file);
        QFETCH(double, width);
        QFETCH(double, left);
        QFETCH(int, error);
        // Made anew for every row, before the row's file is looked up.
        QVERIFY(blank.save(dir.filePath("png.bmp"), "PNG"));
        QFile empty(dir.filePath("empty.bmp"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        const VpeHandle doc = engine.openAsDesigner(0);
        const QByteArray path = dir.filePath(file).toLocal8Bit();
        // 0.0 is the picture call's refusal.
        QCOMPARE(engine.picture(doc, left, 1.0, width, VPE_NO_SIZE, path.constData()), 0.0);
        QCOMPARE(engine.lastError(doc), error);
        // The page stays empty but the document goes on working.
        const QString pdf = pdfPath("refused");
        QCOMPARE(engine.writePdf(doc, pdf.toLocal8Bit().constData()), 1);
        // The successful write also clears the refusal's error code.
        QCOMPARE(engine.lastError(doc), VPE_OK);
        QCOMPARE(engine.close(doc), 1);
        QCOMPARE(pdfprobe::info(pdf).pages, 1);
        // A page with no image on it: the refused picture left nothing behind.
        QCOMPARE(pdfprobe::images(pdf).size(), 0);
    }

    void unwritablePdf_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << dir.filePath("no/such/folder/out.pdf");
        QTest::newRow("a folder") << dir.path();
        QTest::newRow("empty name") << QString();
    }
    void unwritablePdf() {
        QFETCH(QString, target);
        const VpeHandle doc = engine.openAsDesigner(0);
        engine.picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, blankPath.toLocal8Bit().constData());
        QCOMPARE(engine.writePdf(doc, target.toLocal8Bit().constData()), 0);
        // An empty name counts as a bad value; a path that cannot be written counts as a write
        // error.
        QCOMPARE(engine.lastError(doc), target.isEmpty() ? VPE_ERR_VALUE : VPE_ERR_FILE_WRITE);
        // No partial file is left at the target.
        QVERIFY(!QFileInfo(target).isFile());
        // A null path is refused as well.
        QCOMPARE(engine.writePdf(doc, nullptr), 0);
        QCOMPARE(engine.close(doc), 1);
    }

    void overwritesAnExistingPdf() {
        const QString pdf = pdfPath("existing");
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 100000 bytes of x under the target name, which the export must replace with a readable
        // letter-landscape PDF.
        old.write(QByteArray(100000, 'x'));
        old.close();
        const VpeHandle doc = engine.openAsDesigner(0);
        QCOMPARE(engine.writePdf(doc, pdf.toLocal8Bit().constData()), 1);
        engine.close(doc);
        QCOMPARE(pdfprobe::info(pdf).pageSize, QSizeF(792, 612));
    }

    void handlesThatAreNotOpen_data() {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<qlonglong>("handle");
        // 0, a handle already closed, one never issued, and a negative one.
        QTest::newRow("no document") << false << qlonglong(0);
        QTest::newRow("closed") << true << qlonglong(0);
        QTest::newRow("never given") << false << qlonglong(987654321);
        QTest::newRow("negative") << false << qlonglong(-1);
    }
    void handlesThatAreNotOpen() {
        QFETCH(bool, closed);
        QFETCH(qlonglong, handle);
        VpeHandle doc = VpeHandle(handle);
        if (closed) {
            doc = engine.openAsDesigner(0);
            QCOMPARE(engine.close(doc), 1);
        }
        const QByteArray picture = blankPath.toLocal8Bit();
        const QByteArray pdf = pdfPath("not-open").toLocal8Bit();
        // Every call on a handle that is not open answers 0 or 0.0, writes no file and shows no
        // window.
        QCOMPARE(engine.lastError(doc), VPE_ERR_NO_DOCUMENT);
        QCOMPARE(engine.orientation(doc, 2), 0);
        QCOMPARE(engine.paper(doc, -2), 0);
        QCOMPARE(engine.rulers(doc, 1), 0);
        QCOMPARE(engine.scrollerTracking(doc, 1), 0);
        QCOMPARE(engine.previewCtrl(doc, 1), 0);
        QCOMPARE(engine.frameOff(doc), 0);
        QCOMPARE(engine.picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, picture.constData()), 0.0);
        QCOMPARE(engine.windowRect(doc, 20, 20, 980, 590, 1), 0);
        QCOMPARE(engine.preview(doc), 0);
        QCOMPARE(engine.writePdf(doc, pdf.constData()), 0);
        QVERIFY(!QFileInfo::exists(QString::fromLocal8Bit(pdf)));
        QCOMPARE(engine.close(doc), 0);
        // Any top-level widgets left must all be hidden: preview on a dead handle showed none.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](QWidget *w) { return w->isVisible(); }));
    }

    void setUpValuesOutOfRange_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("result");
        // Number 309 takes 0 or 1, 322 takes 1, 385 takes 0 or 1; other values return 0.
        QTest::newRow("rulers inch") << 309 << 1 << 1;
        QTest::newRow("rulers cm") << 309 << 0 << 1;
        QTest::newRow("rulers other") << 309 << 2 << 0;
        QTest::newRow("tracking on") << 322 << 1 << 1;
        QTest::newRow("tracking other") << 322 << -1 << 0;
        QTest::newRow("jump top") << 385 << 1 << 1;
        QTest::newRow("stay") << 385 << 0 << 1;
        QTest::newRow("preview other") << 385 << 7 << 0;
    }
    void setUpValuesOutOfRange() {
        QFETCH(int, number);
        QFETCH(int, value);
        QFETCH(int, result);
        // A plain open, so the row's setter is its first set-up call on the document.
        const VpeHandle doc = engine.open(0, "Marlwick", 0x20311);
        // Calls by number through at, with the single int argument all three setters share, so one
        // row can name any of them.
        const auto set = reinterpret_cast<int32_t (*)(VpeHandle, int32_t)>(engine.at(number));
        QCOMPARE(set(doc, value), result);
        QCOMPARE(engine.lastError(doc), result ? VPE_OK : VPE_ERR_VALUE);
        QCOMPARE(engine.close(doc), 1);
    }
};

int main(int argc, char **argv) {
    // The QApplication makes this thread the GUI thread the engine's open requires, and provides
    // the top-level widget list the handle cases inspect.
    QApplication app(argc, argv);
    TestEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engine.moc"
