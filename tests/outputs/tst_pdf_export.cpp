// Export PDF through the designer window with the real print engine, read back with poppler.
#include "VPE_VCL.h"
#include "VPEngine.h"
#include "bmpreader.h"
#include "filecontent.h"
#include "outputs/PictureFile.h"
#include "pdf_probe.h"
#include "smallfs.h"
#include "windowfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 1 cm at 96 pixels to the inch.
constexpr int oneCentimetre = 38;

} // namespace

class TestPdfExport : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<QTemporaryDir> dir;

    QString out(const QString &name) const { return dir->filePath(name); }
    void exportPdf(const QString &answer) {
        f->fileAnswers.push_back(answer);
        f->ui().Button8->click();
    }

private slots:
    void initTestCase() { QVERIFY(VPEngine::load()); }
    void init() {
        f = std::make_unique<WindowFixture>();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        f.reset();
        dir.reset();
    }

    void pageHoldsTheBlankAtRealSize_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("960 x 144") << 960 << 144;
        QTest::newRow("96 x 47") << 96 << 47;
        QTest::newRow("960 x 289") << 960 << 289;
    }
    void pageHoldsTheBlankAtRealSize() {
        QFETCH(int, w);
        QFETCH(int, h);
        f->ui().ScrollBar2->setValue(w);
        f->ui().ScrollBar3->setValue(h);
        f->ui().CheckBox3->setChecked(true);
        exportPdf(out("sign"));
        const QString pdf = out("sign.pdf");
        QVERIFY(QFile::exists(pdf));

        const pdfprobe::Info info = pdfprobe::info(pdf);
        QCOMPARE(info.pages, 1);
        QCOMPARE(info.pageSize, QSizeF(792, 612)); // US Letter, landscape

        const QList<pdfprobe::Image> images = pdfprobe::images(pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].width, w);
        QCOMPARE(images[0].height, h);
        QCOMPARE(images[0].xPpi, 96);
        QCOMPARE(images[0].yPpi, 96);
        // The picture placed is the output image, strip and all.
        const QImage placed = bmpreader::read(temporaryBitmapPath());
        const QList<QImage> extracted = pdfprobe::extractImages(pdf, dir->path());
        QCOMPARE(extracted.size(), 1);
        QCOMPARE(extracted[0], placed);

        // At 96 dpi the page shows the picture pixel for pixel, 1 cm from the top-left corner.
        const QImage page = pdfprobe::rasterAt96(pdf, dir->path());
        QCOMPARE(page.size(), QSize(1056, 816));
        // 1 cm is 37.8 pixels: the page is sampled either side of it, so the pixels away from the
        // picture's edges must match at an offset of 37 or 38.
        const auto uniform = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (placed.pixel(x + dx, y + dy) != placed.pixel(x, y))
                        return false;
            return true;
        };
        int best = w * h;
        for (int oy = oneCentimetre - 1; oy <= oneCentimetre; ++oy)
            for (int ox = oneCentimetre - 1; ox <= oneCentimetre; ++ox) {
                int differing = 0;
                for (int y = 1; y < h - 1; ++y)
                    for (int x = 1; x < w - 1; ++x) {
                        if (!uniform(x, y))
                            continue;
                        const QRgb a = page.pixel(ox + x, oy + y);
                        const QRgb b = placed.pixel(x, y);
                        differing += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                                         qAbs(qBlue(a) - qBlue(b)) >
                                     48;
                    }
                best = qMin(best, differing);
            }
        QVERIFY2(best < w * h / 200, qPrintable(QString::number(best)));
        // Nothing of the picture beyond its own size.
        QCOMPARE(page.pixel(oneCentimetre + w + 3, oneCentimetre + h / 2), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(oneCentimetre + w / 2, oneCentimetre + h + 3), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(oneCentimetre - 3, oneCentimetre + h / 2), qRgb(255, 255, 255));
    }

    void writesTheNamedFile_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no ending") << "sign"
                                   << "sign.pdf";
        QTest::newRow(".pdf") << "sign.pdf"
                              << "sign.pdf";
        QTest::newRow(".PDF") << "sign.PDF"
                              << "sign.PDF.pdf";
    }
    void writesTheNamedFile() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        exportPdf(out(typed));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        QCOMPARE(pdfprobe::info(out(written)).pages, 1);
        QCOMPARE(f->form().windowTitle(), QString("Marlwick Kerfline V1.7"));
    }

    void overwritesOnYes() {
        exportPdf(out("sign"));
        const QByteArray first = bmpreader::fileBytes(out("sign.pdf"));
        f->ui().ScrollBar2->setValue(400);
        f->answers.push_back(QMessageBox::Yes);
        exportPdf(out("sign"));
        QCOMPARE(f->asked.size(), size_t(1));
        QVERIFY(bmpreader::fileBytes(out("sign.pdf")) != first);
        QCOMPARE(pdfprobe::images(out("sign.pdf")).value(0).width, 400);
    }

    // A writable PDF in a folder that takes no new files is written in place, as Save As and Export
    // BMP write theirs there: the new PDF over the old bytes, the file cut to its new length, and no
    // file left beside it. Runs once more as an ordinary user, whom the folder's rights refuse.
    void overwritesInAFolderTakingNoNewFiles_data() {
        QTest::addColumn<int>("oldSize");
        QTest::newRow("old file longer") << 200000;
        QTest::newRow("old file shorter") << 10;
    }
    void overwritesInAFolderTakingNoNewFiles() {
        QFETCH(int, oldSize);
        f->ui().ScrollBar2->setValue(400);
        // The same page written where new files may go, for the length the file must end with.
        exportPdf(out("free"));
        const qint64 length = QFileInfo(out("free.pdf")).size();
        QVERIFY(length > 10);

        const QString folder = out("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/w.pdf";
        const QByteArray old(oldSize, 'o');
        QVERIFY(filetest::writeFile(target, old));
        QString error;
        {
            smallfs::NoNewFiles noNewFiles(folder);
            if (!noNewFiles.done())
                QSKIP("this file system cannot refuse new files to root");
            f->answers.push_back(QMessageBox::Yes);
            error = f->errorBoxOf([&] { exportPdf(folder + "/w"); });
        }

        QCOMPARE(error, QString());
        QCOMPARE(f->asked.size(), size_t(1)); // the overwrite question
        QCOMPARE(filetest::entries(folder), QStringList{"w.pdf"});
        const QByteArray written = filetest::fileContent(target);
        QCOMPARE(written.size(), length);
        QVERIFY(written.startsWith("%PDF-"));
        QVERIFY(written.endsWith("%%EOF\n"));
        QVERIFY(!written.contains(QByteArray(qMin(oldSize, 16), 'o')));
        QCOMPARE(pdfprobe::images(target).value(0).width, 400);
    }

    // A file the engine could not write is reported, not passed over.
    void unwritableTargetIsReported_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("a folder bearing the name") << "sign.pdf";
        QTest::newRow("a missing folder") << "nowhere/sign.pdf";
    }
    void unwritableTargetIsReported() {
        QFETCH(QString, target);
        if (!target.contains('/'))
            QVERIFY(QDir().mkpath(out(target)));
        const QString error = f->errorBoxOf([&] { exportPdf(out(target.chopped(4))); });
        QCOMPARE(error, "Cannot create file " + out(target) + ".");
        QVERIFY(f->asked.empty());
        QVERIFY(!f->form().VPEngine1->isOpen());
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestPdfExport test;
    const int result = QTest::qExec(&test, argc, argv);
    VPEngine::release();
    return result;
}

#include "tst_pdf_export.moc"
