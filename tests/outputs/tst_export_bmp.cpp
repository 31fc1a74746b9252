// Export BMP through the designer window, every dialog answered by the test. The print engine is
// not loaded here, so Print and Export PDF meet the missing engine.
#include "bmpreader.h"
#include "outputs/PictureFile.h"
#include "windowfixture.h"

#include "runtime/tcolor.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window title before any BMP is written; it comes back after every failure or refusal.
const QString designedCaption = QStringLiteral("Marlwick Kerfline V1.7");

// Alpha is masked off, so only RGB zero counts as black.
bool allBlack(const QImage &image, const QRect &area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

// The first pixel outside area where a and b differ, or (-1, -1).
QPoint firstDifferenceOutside(const QImage &a, const QImage &b, const QRect &area) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!area.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return {x, y};
    return {-1, -1};
}

// The caption as the window shows it in its title bar.
QString shownCaption(QWidget &window) {
    // winId() creates the native window, which windowHandle() needs to return one; its title is
    // what the title bar is given.
    window.winId();
    return window.windowHandle()->title();
}

// Counts matches on RGB only, over the inclusive area.
int countColour(const QImage &image, const QRect &area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

class TestExportBmp : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<QTemporaryDir> dir;

    // Queues the save dialog's answer, then clicks Button2, the Export BMP button.
    void exportTo(const QString &path) {
        f->fileAnswers.push_back(path);
        f->ui().Button2->click();
    }
    QString out(const QString &name) const { return dir->filePath(name); }
    // Folders count too, so a leftover directory shows up as well as a leftover file.
    QStringList filesInDir() const {
        return QDir(dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void init() {
        f = std::make_unique<WindowFixture>();
        dir = std::make_unique<QTemporaryDir>();
        // The temporary bitmap is removed so each test checks only what its own export wrote.
        QFile::remove(temporaryBitmapPath());
    }
    void cleanup() {
        f.reset();
        dir.reset();
    }

    void stripCoversItsAreaAndLeavesTheRest_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("roundness");
        QTest::addColumn<bool>("lettersInArea");
        QTest::addColumn<QRect>("area");
        // The same areas as the strip tests on plain images: 15 from the left, 16 from the right,
        // 35 and 6 rows from the bottom.
        QTest::newRow("960 x 144") << 960 << 144 << 0 << false << QRect(QPoint(15, 109), QPoint(944, 138));
        QTest::newRow("96 x 47") << 96 << 47 << 0 << false << QRect(QPoint(15, 12), QPoint(80, 41));
        QTest::newRow("rounded corners")
            << 960 << 144 << 100 << false << QRect(QPoint(15, 109), QPoint(944, 138));
        QTest::newRow("letters cut") << 960 << 144 << 0 << true << QRect(QPoint(15, 109), QPoint(944, 138));
    }
    void stripCoversItsAreaAndLeavesTheRest() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, roundness);
        QFETCH(bool, lettersInArea);
        QFETCH(QRect, area);
        Ui::TForm1 &ui = f->ui();
        // ScrollBar2 sets the width and ScrollBar3 the height, as the size checks below confirm.
        ui.ScrollBar2->setValue(w);
        ui.ScrollBar3->setValue(h);
        ui.LMDShapeControl1->Caption().Font().setColor(runtime::clRed);
        ui.CheckBox3->setChecked(true);
        // Checking Base sets the roundness to 0; raise it again afterwards.
        ui.ScrollBar5->setValue(roundness);
        if (lettersInArea) {
            ui.LMDEdit1->setText(QStringLiteral("HHHH"));
            ui.ScrollBar1->setValue(140);
        }
        exportTo(out("sign"));

        // The temporary bitmap is written before the strip is drawn, so it holds the plain
        // rendering to compare against.
        const QImage rendered = bmpreader::read(temporaryBitmapPath());
        const QImage written = bmpreader::read(out("sign.bmp"));
        QCOMPARE(rendered.size(), QSize(w, h));
        QCOMPARE(written.size(), QSize(w, h));
        QVERIFY(allBlack(written, area));
        // The written picture equals the rendering outside the area; (-1, -1) means no difference
        // was found.
        QCOMPARE(firstDifferenceOutside(written, rendered, area), QPoint(-1, -1));
        if (roundness > 0) // the bottom corner pixel outside the arc is not black before
            QVERIFY((rendered.pixel(area.left(), area.bottom()) & 0xFFFFFF) != 0);
        if (lettersInArea) {
            // Red letters reach into the area and above it: cut inside, kept outside.
            QVERIFY(countColour(rendered, area, qRgb(255, 0, 0)) > 0);
            // Red kept above the strip shows the letters were cut only inside the area.
            QVERIFY(countColour(written, QRect(0, 0, w, area.top()), qRgb(255, 0, 0)) > 0);
        }
    }

    void stripOffWritesTheRenderingItself() {
        f->ui().CheckBox3->setChecked(false);
        exportTo(out("plain"));
        // One writer for both files: the same picture gives the same bytes.
        const QByteArray rendered = bmpreader::fileBytes(temporaryBitmapPath());
        QVERIFY(!rendered.isEmpty());
        // Without the strip both files come from the same picture through the same writer, so they
        // match byte for byte.
        QCOMPARE(bmpreader::fileBytes(out("plain.bmp")), rendered);
        QVERIFY(!bmpreader::read(out("plain.bmp")).isNull());
    }

    void twoExportsWriteTheSamePixels() {
        f->ui().CheckBox3->setChecked(true);
        exportTo(out("one"));
        exportTo(out("two"));
        const QImage one = bmpreader::read(out("one.bmp"));
        QVERIFY(!one.isNull());
        // Nothing carried between exports changes the output.
        QCOMPARE(bmpreader::read(out("two.bmp")), one);
    }

    void writesAWindowsBmpOfTheBlank() {
        // 301 pixels give 903 bytes a row, padded to 904.
        f->ui().ScrollBar2->setValue(301); // odd width: rows are padded
        f->ui().ScrollBar3->setValue(99);
        exportTo(out("sign"));
        const QByteArray b = bmpreader::fileBytes(out("sign.bmp"));
        const auto u32 = [&](int at) {
            return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
                   quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
        };
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(u32(14), 40u);
        QCOMPARE(u32(18), 301u);
        QCOMPARE(u32(22), 99u);
        QCOMPARE(qsizetype(u32(2)), b.size());
        // 54 header bytes plus 904 bytes for each of 99 rows: 54 + 89496 = 89550.
        QCOMPARE(b.size(), 54 + ((301 * 3 + 3) & ~3) * 99);
        // Qt's own reader agrees with ours.
        QImage qt;
        QVERIFY(qt.load(out("sign.bmp"), "BMP"));
        // Qt's own reader agrees with bmpreader, so both readers would have to fail the same way
        // to hide a wrong file.
        QCOMPARE(qt.convertToFormat(QImage::Format_RGB32), bmpreader::read(out("sign.bmp")));
    }

    void namesTheFileAndTheCaption_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no ending") << "sign"
                                   << "sign.bmp"
                                   << "sign";
        QTest::newRow(".bmp") << "sign.bmp"
                              << "sign.bmp"
                              << "sign";
        // Only a lowercase ".bmp" counts as an ending; every other ending gets ".bmp" appended.
        QTest::newRow(".BMP") << "sign.BMP"
                              << "sign.BMP.bmp"
                              << "sign.BMP";
        QTest::newRow(".Bmp") << "sign.Bmp"
                              << "sign.Bmp.bmp"
                              << "sign.Bmp";
        QTest::newRow(".png") << "sign.png"
                              << "sign.png.bmp"
                              << "sign.png";
        // Qt's mark for a modified window; the caption keeps it as typed.
        QTest::newRow("[*]") << "sign[*]"
                             << "sign[*].bmp"
                             << "sign[*]";
        QTest::newRow("[*][*] and more") << "a[*][*]b[*"
                                         << "a[*][*]b[*.bmp"
                                         << "a[*][*]b[*";
    }
    void namesTheFileAndTheCaption() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, caption);
        exportTo(out(typed));
        // Hidden files are listed too, so no temporary file may be left beside the written one.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{written});
        QVERIFY(!bmpreader::read(out(written)).isNull());
        // The caption becomes the path without a recognised ending, the same name the dialog
        // keeps.
        QCOMPARE(shownCaption(f->form()), out(caption));
        QCOMPARE(f->form().SaveDialog1.FileName, out(caption));
        QVERIFY(f->asked.empty());
        // The application title, which captions the boxes, stays.
        QCOMPARE(runtime::Application::instance()->title(), QString("Marlwick Kerfline"));
    }

    void showsTheSharedDialogAsSet() {
        exportTo(out("sign"));
        QCOMPARE(f->fileDialogs.size(), size_t(1));
        QCOMPARE(f->fileDialogs[0].fileName, QString("untitled"));
        // The filter uses the "description|pattern" form.
        QCOMPARE(f->fileDialogs[0].filter, QString("BMP file|*.bmp"));
    }

    void overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("overwritten");
        QTest::addColumn<bool>("notice");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true << false;
        QTest::newRow("No or Esc") << int(QMessageBox::No) << false << true;
        // The real question's close box answers No (test_runtime_message_dialog).
        QTest::newRow("close box") << int(QMessageBox::No) << false << true;
    }
    void overwriteQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, overwritten);
        QFETCH(bool, notice);
        {
            QFile old(out("sign.bmp"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old picture");
        }
        f->answers.push_back(QMessageBox::StandardButton(answer));
        exportTo(out("sign"));

        QVERIFY(f->asked.size() >= 1);
        const runtime::MessageRequest &question = f->asked[0];
        QCOMPARE(question.text, QString("Overwrite File?"));
        QCOMPARE(question.caption, QString("Marlwick Kerfline"));
        QCOMPARE(question.icon, QMessageBox::NoIcon);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        QCOMPARE(question.escapeButton, QMessageBox::No);
        // No owner window.
        QVERIFY(question.owner == nullptr); // centred on the screen

        QCOMPARE(f->asked.size(), size_t(notice ? 2 : 1));
        if (notice) {
            QCOMPARE(f->asked[1].text, QString("File not saved!"));
            QCOMPARE(f->asked[1].caption, QString("Marlwick Kerfline"));
            QCOMPARE(f->asked[1].buttons, QMessageBox::Ok);
            QCOMPARE(f->asked[1].icon, QMessageBox::NoIcon);
        }
        const QByteArray now = bmpreader::fileBytes(out("sign.bmp"));
        // The file is unchanged exactly when the answer was not Yes.
        QCOMPARE(now == "old picture", !overwritten);
        if (overwritten)
            QVERIFY(!bmpreader::read(out("sign.bmp")).isNull());
        // The caption names a file only when it was written.
        QCOMPARE(shownCaption(f->form()), overwritten ? out("sign") : designedCaption);
        // Neither a refusal nor a write leaves a second file in the folder.
        QCOMPARE(filesInDir(), QStringList{"sign.bmp"});
    }

    void cancelWritesNothingButTheTemporaryBitmap() {
        // Queued before Base is checked, for the one dialog the click opens.
        f->fileAnswers.push_back(std::nullopt);
        f->ui().CheckBox3->setChecked(true);
        f->ui().Button2->click();
        QCOMPARE(f->fileDialogs.size(), size_t(1));
        QVERIFY(filesInDir().isEmpty());
        QCOMPARE(shownCaption(f->form()), designedCaption);
        QVERIFY(f->asked.empty());
        // The rendering was written before the dialog, and the strip drawn on the output image.
        const QImage rendered = bmpreader::read(temporaryBitmapPath());
        QCOMPARE(rendered.size(), QSize(960, 144));
        const QImage held = f->ui().Image11->image();
        QCOMPARE(held.size(), QSize(960, 144));
        QCOMPARE(f->ui().Image11->size(), QSize(960, 144));
        // Image11 holds the rendering with the black strip even though nothing was saved.
        QVERIFY(allBlack(held, QRect(QPoint(15, 109), QPoint(944, 138))));
    }

    void dialogTitleAndFolderComeFromSaveAs() {
        exportTo(out("before"));
        // Save As sets its title and folder on the one dialog; cancelled, it writes nothing.
        f->fileAnswers.push_back(std::nullopt);
        f->ui().Button9->click();
        exportTo(out("after"));
        QCOMPARE(f->fileDialogs.size(), size_t(3));
        const auto &before = f->fileDialogs[0];
        const auto &saveAs = f->fileDialogs[1];
        const auto &after = f->fileDialogs[2];
        // Before Save As the dialog has no title or folder of its own.
        QCOMPARE(before.title, QString());
        QCOMPARE(before.initialDir, QString());
        QCOMPARE(saveAs.title, QString("Tamberlyn Kerfline Save"));
        QVERIFY(!saveAs.initialDir.isEmpty());
        // Save As leaves its title and folder on the shared dialog for later exports, while Export
        // BMP sets its own filter and name again.
        QCOMPARE(after.title, saveAs.title);
        QCOMPARE(after.initialDir, saveAs.initialDir);
        QCOMPARE(after.filter, QString("BMP file|*.bmp"));
        QCOMPARE(after.fileName, QString("untitled"));
        QVERIFY(QFile::exists(out("after.bmp")));
    }

    // The temporary bitmap cannot be written: the error names it, no dialog is shown.
    void unwritableTemporaryBitmap_data() {
        QTest::addColumn<QString>("how");
        // A folder at the bitmap path, the cache path taken by a plain file, or a read-only cache
        // folder.
        QTest::newRow("a folder named xyz.bmp") << "folder";
        QTest::newRow("the cache folder is a file") << "file";
        QTest::newRow("the cache folder is read-only") << "readonly";
    }
    void unwritableTemporaryBitmap() {
        QFETCH(QString, how);
        const QString bitmap = temporaryBitmapPath();
        const QString cache = QFileInfo(bitmap).absolutePath();
        // A picture in the output image from an earlier export, to see that it stays.
        exportTo(out("first"));
        const QImage heldBefore = f->ui().Image11->image();
        f->form().setWindowTitle(designedCaption);
        f->fileDialogs.clear();
        // A new height makes the second rendering differ from the held one, so any redraw of
        // Image11 would show.
        f->ui().ScrollBar3->setValue(200);

        QFile::remove(bitmap);
        const QString parked = cache + QStringLiteral(".parked");
        if (how == "folder") {
            QVERIFY(QDir().mkpath(bitmap));
        } else if (how == "file") {
            // Clears anything a previous run left parked.
            QDir(parked).removeRecursively();
            // The cache folder is set aside to be restored after the export; an empty file then
            // takes its path.
            QVERIFY(QDir().rename(cache, parked));
            QFile blocker(cache);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QFile::setPermissions(cache, QFile::ReadOwner | QFile::ExeOwner);
            // Also tries a real open, since some rights can write despite the permission bits.
            if (QFileInfo(cache).isWritable() || QFile(bitmap).open(QIODevice::WriteOnly)) {
                QFile::remove(bitmap);
                QFile::setPermissions(cache, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("running with rights that ignore file permissions");
            }
        }
        // The error box text is returned instead of shown.
        const QString error = f->errorBoxOf([&] { exportTo(out("second")); });
        // Put the cache folder back before checking.
        if (how == "folder") {
            QDir(bitmap).removeRecursively();
        } else if (how == "file") {
            QFile::remove(cache);
            QVERIFY(QDir().rename(parked, cache));
        } else {
            QFile::setPermissions(cache, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The box text ends with a period.
        QCOMPARE(error, "Cannot create file " + bitmap + ".");
        // The export stops before the save dialog opens.
        QVERIFY(f->fileDialogs.empty());
        QCOMPARE(f->ui().Image11->image(), heldBefore);
        QCOMPARE(shownCaption(f->form()), designedCaption);
        QVERIFY(!QFile::exists(out("second.bmp")));
    }

    void unwritableTarget_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a folder bearing the name") << "folder";
        QTest::newRow("a missing folder") << "missing";
        QTest::newRow("a read-only file, Yes") << "readonly";
    }
    void unwritableTarget() {
        QFETCH(QString, how);
        QString target = out("sign.bmp");
        if (how == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (how == "missing") {
            target = out("nowhere/sign.bmp");
        } else {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old picture");
            old.close();
            QFile::setPermissions(target, QFile::ReadOwner);
            if (QFileInfo(target).isWritable())
                QSKIP("running with rights that ignore file permissions");
            f->answers.push_back(QMessageBox::Yes);
        }
        // chopped(4) removes ".bmp", so the typed name "sign" gets its ending back, e.g.
        // ".../nowhere/sign" becomes ".../nowhere/sign.bmp".
        const QString error = f->errorBoxOf([&] { exportTo(target.chopped(4)); });
        QCOMPARE(error, "Cannot create file " + target + ".");
        // A folder does not count as an existing file: nothing is asked about it.
        QCOMPARE(f->asked.size(), size_t(how == "readonly" ? 1 : 0));
        QCOMPARE(shownCaption(f->form()), designedCaption);
        if (how == "folder")
            QVERIFY(QFileInfo(target).isDir());
        if (how == "readonly")
            QCOMPARE(bmpreader::fileBytes(target), QByteArray("old picture"));
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 how == "readonly" ? QStringList{"sign.bmp"} : QStringList{});
    }

    // Without the engine the two engine outputs say so and change nothing.
    void engineOutputsWithoutTheEngine_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("Print") << true;
        QTest::newRow("Export PDF") << false;
    }
    void engineOutputsWithoutTheEngine() {
        QFETCH(bool, print);
        f->fileAnswers.push_back(out("sign"));
        // Print is Button1 and Export PDF is Button8; both must report the missing engine.
        const QString error = f->errorBoxOf([&] { (print ? f->ui().Button1 : f->ui().Button8)->click(); });
        QCOMPARE(error,
                 QString("The print engine is not loaded: printing and PDF export are not available."));
        // The failure comes before rendering: no temporary bitmap, no dialog, and Image11 stays
        // empty.
        QVERIFY(!QFile::exists(temporaryBitmapPath()));
        QVERIFY(f->fileDialogs.empty());
        QVERIFY(f->ui().Image11->image().isNull());
        QVERIFY(filesInDir().isEmpty());
        // Export BMP still works.
        exportTo(out("sign"));
        // Export BMP does not need the engine.
        QVERIFY(!bmpreader::read(out("sign.bmp")).isNull());
    }

    void engineErrorReachesTheErrorBox() {
        // A click through the event loop: the application's handler shows the error.
        QVERIFY(f->showAndSettle());
        // The click goes through the event loop, so the error is caught by the application's
        // handler rather than thrown into the test.
        QTest::mouseClick(f->ui().Button1, Qt::LeftButton);
        QCOMPARE(f->asked.size(), size_t(1));
        // The error reaches the user as an error box, captioned with the application title.
        QCOMPARE(f->asked[0].kind, runtime::MessageRequest::Kind::ErrorBox);
        QCOMPARE(f->asked[0].text,
                 QString("The print engine is not loaded: printing and PDF export are not available."));
        QCOMPARE(f->asked[0].caption, QString("Marlwick Kerfline"));
    }
};

int main(int argc, char **argv) {
    // The application object is created before any test builds a window.
    runtime::Application app(argc, argv);
    TestExportBmp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export_bmp.moc"
