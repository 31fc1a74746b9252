// Print and Export PDF through the designer window against the recording engine, found in the
// real engine's place by the standard library search.
#include "VPE_VCL.h"
#include "VPEngine.h"
#include "bmpreader.h"
#include "outputs/PictureFile.h"
#include "windowfixture.h"

#include "runtime/tcolor.h"
#include "waitbudget.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

// RTLD_NOLOAD only returns a handle if the library is already loaded, so the recorder controls
// work only after VPEngine::load in initTestCase.
void *recorderLibrary() {
    return dlopen(VPEngine::LibraryName, RTLD_NOW | RTLD_NOLOAD);
}
// Looks up an exported recorder control by name and casts it to the given function type; the
// caller must pass the matching signature.
template <typename Fn> Fn control(const char *name) {
    return reinterpret_cast<Fn>(dlsym(recorderLibrary(), name));
}
// The recorder returns all calls as one newline-separated text. Splitting an empty QString gives a
// list with one empty string, so that case is mapped to an empty list.
QStringList calls() {
    const QString all = QString::fromUtf8(control<const char *(*)()>("recorder_calls")());
    return all.isEmpty() ? QStringList() : all.split(u'\n');
}
// Clears what the recorder has stored, so the next calls() shows only calls made after this point.
void resetRecorder() {
    control<void (*)()>("recorder_reset")();
}

// Each entry is one whole recorded line, compared as text.
const QStringList openSequence{"55 Marlwick 0x20311", "146", "63 2", "58 -2", "309 1", "322 1", "385 1"};
// Recorded when an open document must be closed before a new one, as in
// printTwiceClosesTheFirstDocument.
const QStringList closeSequence{"146", "57"};

// The placement line ends with the temporary bitmap's path, so the expected line follows wherever
// temporaryBitmapPath points.
QString place() {
    return QStringLiteral("104 1.0 1.0 -2147483549.0 -2147483549.0 ") + temporaryBitmapPath();
}

// QStringList only adds a list to a list; this appends one line and returns a copy, so expected
// sequences can be chained.
QStringList operator+(const QStringList &a, const QString &b) {
    QStringList all = a;
    all << b;
    return all;
}

// The strip area of the 960 x 144 blank the designer window starts with.
const QRect stripArea(QPoint(15, 109), QPoint(944, 138));

} // namespace

class TestEngineOutputs : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    // A fresh folder per test, so PDF targets never carry over between tests.
    std::unique_ptr<QTemporaryDir> dir;

    QString out(const QString &name) const { return dir->filePath(name); }
    // Button1 is Print.
    void print() { f->ui().Button1->click(); }
    // Queues the answer for the next save dialog, then clicks Button8; std::nullopt stands for a
    // cancelled dialog.
    void exportPdf(const std::optional<QString> &answer) {
        f->fileAnswers.push_back(answer);
        f->ui().Button8->click();
    }
    // Open, place, then a line built from the window position plus 20 on each axis: at (130, 77)
    // it reads "315 150 97 980 590 1".
    QStringList printCalls(QPoint at) const {
        return openSequence + place() +
               QStringLiteral("315 %1 %2 980 590 1").arg(at.x() + 20).arg(at.y() + 20) +
               QStringLiteral("317");
    }
    // PDF export ends with closeSequence, which is why the document is closed after an export but
    // stays open after a print.
    QStringList pdfCalls(const QString &target) const {
        return openSequence + place() + ("132 " + target) + closeSequence;
    }

private slots:
    void initTestCase() { QVERIFY(VPEngine::load()); }
    // Each test starts with an empty recorder and a new window at (130, 77), the position
    // printCalls({130, 77}) expects. Removing the temporary bitmap means a test only sees a bitmap
    // its own action wrote.
    void init() {
        resetRecorder();
        f = std::make_unique<WindowFixture>();
        f->form().move(130, 77);
        dir = std::make_unique<QTemporaryDir>();
        QFile::remove(temporaryBitmapPath());
    }
    void cleanup() {
        // The window is destroyed first, while the recorder can still record its closing calls.
        f.reset();
        dir.reset();
    }

    void printSendsItsSequence() {
        print();
        QCOMPARE(calls(), printCalls({130, 77}));
        QVERIFY(f->form().VPEngine1->isOpen());
        // Printing needs no save dialog.
        QVERIFY(f->fileDialogs.empty());
        QCOMPARE(f->form().windowTitle(), QString("Marlwick Kerfline V1.7"));
    }

    void printTwiceClosesTheFirstDocument() {
        print();
        resetRecorder();
        print();
        // The second print first closes the document the first one left open.
        QCOMPARE(calls(), closeSequence + printCalls({130, 77}));
    }

    void printAfterTheEngineWindowWasClosed() {
        print();
        resetRecorder();
        // The posted message closes the engine window from the recorder's side, so the component
        // notices without any call of its own.
        control<void (*)(std::int32_t)>("recorder_post")(VPEMessage::DestroyWindow);
        TRY_VERIFY(!f->form().VPEngine1->isOpen());
        // Noticing the closed window sends nothing.
        QVERIFY(calls().isEmpty());
        print();
        // No closeSequence this time: the document is already known to be closed.
        QCOMPARE(calls(), printCalls({130, 77}));
    }

    void printFollowsTheWindow() {
        f->form().move(412, 233);
        print();
        // Index 8 follows the seven open lines and the placement line; 412 + 20 = 432 and 233 + 20
        // = 253.
        QCOMPARE(calls().at(openSequence.size() + 1), QString("315 432 253 980 590 1"));
        f->form().move(5, 9);
        resetRecorder();
        print();
        // Two close lines now come first, so the position line moves to index 10; 5 + 20 = 25 and
        // 9 + 20 = 29.
        QCOMPARE(calls().at(closeSequence.size() + openSequence.size() + 1), QString("315 25 29 980 590 1"));
    }

    void outlineOffAddsEightyOne_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("outline");
        QTest::newRow("Print, outline on") << false << true;
        QTest::newRow("Print, outline off") << false << false;
        QTest::newRow("Export PDF, outline on") << true << true;
        QTest::newRow("Export PDF, outline off") << true << false;
    }
    void outlineOffAddsEightyOne() {
        QFETCH(bool, pdf);
        QFETCH(bool, outline);
        f->ui().CheckBox4->setChecked(outline);
        if (pdf)
            exportPdf(out("sign"));
        else
            print();
        QStringList expected = pdf ? pdfCalls(out("sign.pdf")) : printCalls({130, 77});
        if (!outline)
            expected.insert(openSequence.size(), QStringLiteral("81"));
        QCOMPARE(calls(), expected);
    }

    void exportPdfSendsItsSequence() {
        exportPdf(out("sign"));
        QCOMPARE(calls(), pdfCalls(out("sign.pdf")));
        QVERIFY(!f->form().VPEngine1->isOpen());
        QCOMPARE(f->fileDialogs.size(), size_t(1));
        // The dialog starts from the same "untitled" name the Export BMP test expects.
        QCOMPARE(f->fileDialogs[0].fileName, QString("untitled"));
        QCOMPARE(f->fileDialogs[0].filter, QString("PDF file|*.pdf"));
        QCOMPARE(f->form().windowTitle(), QString("Marlwick Kerfline V1.7"));
    }

    void exportPdfAfterAPrintClosesItsDocument() {
        print();
        resetRecorder();
        exportPdf(out("sign"));
        QCOMPARE(calls(), closeSequence + pdfCalls(out("sign.pdf")));
    }

    void pdfNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kept");
        QTest::newRow("no ending") << "sign"
                                   << "sign.pdf"
                                   << "sign";
        QTest::newRow(".pdf") << "sign.pdf"
                              << "sign.pdf"
                              << "sign";
        // Only a lowercase ".pdf" ending is taken as present: "sign.PDF" gets ".pdf" appended.
        QTest::newRow(".PDF") << "sign.PDF"
                              << "sign.PDF.pdf"
                              << "sign.PDF";
        QTest::newRow(".bmp") << "sign.bmp"
                              << "sign.bmp.pdf"
                              << "sign.bmp";
    }
    void pdfNames() {
        QFETCH(QString, typed);
        QFETCH(QString, target);
        QFETCH(QString, kept);
        exportPdf(out(typed));
        QCOMPARE(calls(), pdfCalls(out(target)));
        // The dialog keeps the name with a recognised ".pdf" removed, and anything else as typed.
        QCOMPARE(f->form().SaveDialog1.FileName, out(kept));
        QCOMPARE(f->form().windowTitle(), QString("Marlwick Kerfline V1.7"));
    }

    void cancelCallsNothingButRendersAll() {
        exportPdf(std::nullopt);
        QVERIFY(calls().isEmpty());
        // The rendering is written before the dialog, so a cancel still leaves the 960 x 144
        // temporary bitmap.
        QCOMPARE(bmpreader::read(temporaryBitmapPath()).size(), QSize(960, 144));
    }

    void overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
        // A box closed without a button reports NoButton and is treated as No.
        QTest::newRow("close box, as No") << int(QMessageBox::NoButton) << false;
    }
    void overwriteQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        {
            QFile old(out("sign.pdf"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old document");
        }
        // Queued for the overwrite question, which is asked because sign.pdf already exists.
        f->answers.push_back(QMessageBox::StandardButton(answer));
        exportPdf(out("sign"));
        QVERIFY(!f->asked.empty());
        QCOMPARE(f->asked[0].text, QString("Overwrite File?"));
        QCOMPARE(f->asked[0].caption, QString("Marlwick Kerfline"));
        QCOMPARE(f->asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(f->asked[0].defaultButton, QMessageBox::Yes);
        QCOMPARE(f->asked[0].escapeButton, QMessageBox::No);
        QCOMPARE(f->asked[0].icon, QMessageBox::NoIcon);
        if (written) {
            QCOMPARE(f->asked.size(), size_t(1));
            QCOMPARE(calls(), pdfCalls(out("sign.pdf")));
        } else {
            // A refusal adds a second box that only reports the file was not saved.
            QCOMPARE(f->asked.size(), size_t(2));
            QCOMPARE(f->asked[1].text, QString("File not saved!"));
            QCOMPARE(f->asked[1].buttons, QMessageBox::Ok);
            QVERIFY(calls().isEmpty());
            // Refusing keeps the old document's bytes untouched.
            QCOMPARE(bmpreader::fileBytes(out("sign.pdf")), QByteArray("old document"));
        }
    }

    void refusedOpenStopsAtTheNextCall_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<QString>("failingCall");
        QTest::newRow("Print") << false << true << "place";
        QTest::newRow("Print, outline off") << false << false << "81";
        QTest::newRow("Export PDF") << true << true << "place";
        QTest::newRow("Export PDF, outline off") << true << false << "81";
    }
    void refusedOpenStopsAtTheNextCall() {
        QFETCH(bool, pdf);
        QFETCH(bool, outline);
        f->ui().CheckBox4->setChecked(outline);
        // Makes the next open call fail, so only the open line is recorded.
        control<void (*)(std::intptr_t)>("recorder_set_open_result")(0);
        const QString error = f->errorBoxOf([&] {
            if (pdf)
                exportPdf(out("sign"));
            else
                print();
        });
        QCOMPARE(error,
                 QString("The VPE Document is not open. You need to call OpenDoc prior to this operation."));
        // Nothing after the refused open reaches the recorder: neither the outline line nor
        // placement.
        QCOMPARE(calls(), QStringList{"55 Marlwick 0x20311"});
        QVERIFY(!QFile::exists(out("sign.pdf")));
        QVERIFY(!f->form().VPEngine1->isOpen());
        // The dialog keeps the name without its ending.
        if (pdf)
            QCOMPARE(f->form().SaveDialog1.FileName, out("sign"));
    }

    void refusedCloseStopsThePrint() {
        print();
        resetRecorder();
        // Makes the next close fail, so the second print stops after closing and records nothing
        // more.
        control<void (*)(std::int32_t)>("recorder_set_close_result")(0);
        const QString error = f->errorBoxOf([&] { print(); });
        QCOMPARE(
            error,
            QString("The VPE Document is open. The document needs to be closed prior to this operation."));
        QCOMPARE(calls(), closeSequence);
    }

    void printStripTakesTheLetterColour() {
        Ui::TForm1 &ui = f->ui();
        // With the Base box checked, the print strip takes this colour inside a black frame.
        ui.LMDShapeControl1->Caption().Font().setColor(runtime::clRed);
        ui.CheckBox3->setChecked(true);
        // A black export strip first: the print strip must not stay black inside.
        exportPdf(out("first"));
        // The black export strip is now in the temporary bitmap, so the print's red inside proves
        // it was redrawn.
        QVERIFY(bmpreader::read(temporaryBitmapPath()).pixel(500, 120) == qRgb(0, 0, 0));
        print();
        const QImage placed = bmpreader::read(temporaryBitmapPath());
        QCOMPARE(placed.size(), QSize(960, 144));
        // Points on the frame: both corners, one on the top edge, one on the left edge.
        for (const QPoint frame : {QPoint(15, 109), QPoint(944, 138), QPoint(500, 109), QPoint(15, 120)})
            QCOMPARE(placed.pixel(frame), qRgb(0, 0, 0));
        // Points just inside the frame and at its centre.
        for (const QPoint inside : {QPoint(16, 110), QPoint(943, 137), QPoint(500, 120)})
            QCOMPARE(placed.pixel(inside), qRgb(255, 0, 0));
    }

    void printWithoutStripPlacesTheRendering() {
        f->ui().CheckBox3->setChecked(true);
        // Cancelling still renders and draws the strip into Image11.
        exportPdf(std::nullopt); // leaves a strip in the output image
        const QImage held = f->ui().Image11->image();
        f->ui().CheckBox3->setChecked(false);
        print();
        const QImage placed = bmpreader::read(temporaryBitmapPath());
        // With Base off, the placed bitmap is the plain rendering, so the former strip position is
        // not black.
        QVERIFY(placed.pixel(500, 120) != qRgb(0, 0, 0));
        // The output image is not touched.
        QCOMPARE(f->ui().Image11->image(), held);
    }

    void exportPdfPlacesTheBlackStrip() {
        f->ui().LMDShapeControl1->Caption().Font().setColor(runtime::clRed);
        f->ui().CheckBox3->setChecked(true);
        exportPdf(out("sign"));
        const QImage placed = bmpreader::read(temporaryBitmapPath());
        // Every pixel of the strip must be black even with red letters; the failure names the
        // first pixel found otherwise.
        for (int y = stripArea.top(); y <= stripArea.bottom(); ++y)
            for (int x = stripArea.left(); x <= stripArea.right(); ++x)
                if (placed.pixel(x, y) != qRgb(0, 0, 0))
                    QFAIL(qPrintable(QStringLiteral("not black at %1, %2").arg(x).arg(y)));
    }

    // Runs last: the window is destroyed with a document open, then the library released.
    void closingTheDesignerClosesTheDocumentBeforeRelease() {
        // Leaves a document open so destroying the window must close it.
        print();
        resetRecorder();
        f.reset();
        // Only the final line of closeSequence is recorded when the window is destroyed.
        QCOMPARE(calls(), QStringList{"57"});
        VPEngine::release();
        QVERIFY(!VPEngine::isLoaded());
    }
};

int main(int argc, char **argv) {
    // The application object must exist before QTest creates any window.
    runtime::Application app(argc, argv);
    TestEngineOutputs test;
    const int result = QTest::qExec(&test, argc, argv);
    // The library is released also when the last test was not run.
    VPEngine::release();
    return result;
}

#include "tst_engine_outputs.moc"
