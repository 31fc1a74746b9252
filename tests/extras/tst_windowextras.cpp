// The about box, the emblem's sound and the font-viewer start as the designer window sets them up.

#include "windowfixture.h"

#include "TLMDAboutDlg.h"
#include "TLMDStarter.h"
#include "TLMDWaveComp.h"
#include "pulseserver.h"

#include "runtime/application.h"
#include "runtime/tpanel.h"
#include "waitbudget.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestWindowExtras : public QObject {
    Q_OBJECT
private slots:
    // The box the menu entry shows, as the window's component builds it.
    void aboutBoxTexts_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << "appName"
                              << "Marlwick Kerfline 1.6";
        QTest::newRow("version, no word before it") << "version"
                                                    << "1.7";
        QTest::newRow("description")
            << "description"
            << "Thank you for using the Marlwick Kerfline. If you find this program useful and would like to "
               "contribute please consider a $5 donation.";
    }
    void aboutBoxTexts() {
        QFETCH(QString, part);
        QFETCH(QString, text);
        WindowFixture f;
        const std::unique_ptr<QDialog> box = f.form().LMDAboutDlg1->build(&f.form());
        auto *label = box->findChild<QLabel *>(part);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    }

    void aboutBoxFrame() {
        WindowFixture f;
        TLMDAboutDlg &about = *f.form().LMDAboutDlg1;
        QCOMPARE(about.relatePos(), TLMDAboutDlg::brMainForm);
        QCOMPARE(about.AppNameSize(), 22);
        const std::unique_ptr<QDialog> box = about.build(&f.form());
        QCOMPARE(box->windowTitle(), QStringLiteral("Abiut Kerfline"));
        QCOMPARE(box->width(), 440);
        QVERIFY(box->isModal());
        QCOMPARE(box->parentWidget(), &f.form());
        // A copyright line and a contact address of the program's own.
        auto *copyright = box->findChild<QLabel *>(QStringLiteral("copyright"));
        QVERIFY(copyright && !copyright->text().isEmpty());
        auto *mail = box->findChild<QLabel *>(QStringLiteral("email"));
        QVERIFY(mail && mail->text().contains(u'@'));
        auto *name = box->findChild<QLabel *>(QStringLiteral("appName"));
        QVERIFY(name->font().bold());
        QCOMPARE(name->font().pixelSize(), 29); // 22 points
        QCOMPARE(name->font().family(), QStringLiteral("Arial"));
    }

    // The menu entry shows the box modally over the window and returns once it is closed.
    void aboutEntryShowsTheBox() {
        WindowFixture f;
        TForm1 &form = f.form();
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        QString seenTitle;
        bool seenModal = false;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            seenTitle = box->windowTitle();
            seenModal = box->isModal();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        f.ui().About2->trigger();
        QCOMPARE(seenTitle, QStringLiteral("Abiut Kerfline"));
        QVERIFY(seenModal);
        // Nothing of the box outlives the handler.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        TRY_VERIFY(form.findChildren<QDialog *>().isEmpty());
        QVERIFY(f.asked.empty());
    }

    // This process has no sound output: a click on the emblem does nothing and shows nothing.
    void emblemClickWithoutOutput() {
        QVERIFY(!PulseServer::answersHere());
        WindowFixture f;
        TForm1 &form = f.form();
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        QVERIFY(!form.LMDWaveComp1->Wave().isEmpty());
        QSignalSpy clicks(f.ui().LMDNImage2, &TLMDNImage::clicked);
        QTest::mouseClick(f.ui().LMDNImage2, Qt::LeftButton);
        QTest::mouseClick(f.ui().LMDNImage2, Qt::LeftButton);
        QCOMPARE(clicks.size(), 2);
        QVERIFY(!form.LMDWaveComp1->isPlaying());
        QVERIFY(f.asked.empty());
        form.LMDNImage2Click(nullptr);
        QVERIFY(!form.LMDWaveComp1->isPlaying());
    }

    // The emblem holds the stored sound for the window's life, in the format it was made in.
    void storedSound() {
        WindowFixture f;
        const QByteArray &wave = f.form().LMDWaveComp1->Wave();
        QCOMPARE(wave.size(), 335204);
        QCOMPARE(wave.left(4), QByteArray("RIFF"));
        QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
    }

    void starterDesign() {
        WindowFixture f;
        TLMDStarter &starter = *f.form().LMDStarter1;
        QCOMPARE(starter.Command(), QStringLiteral("typeshow"));
        QVERIFY(starter.DefaultDir().isEmpty());
    }

    // The viewer's working folder is the program's folder, whatever the current folder has become
    // (Open and Save As change it).
    void fontViewerStartsInProgramFolder_data() {
        QTest::addColumn<bool>("changeCurrent");
        QTest::newRow("current folder as started") << false;
        QTest::newRow("current folder changed") << true;
    }
    void fontViewerStartsInProgramFolder() {
        QFETCH(bool, changeCurrent);
        WindowFixture f;
        TForm1 &form = f.form();
        const QString startFolder = QDir::currentPath();
        QTemporaryDir elsewhere;
        if (changeCurrent)
            QVERIFY(QDir::setCurrent(elsewhere.path()));
        // The test program's folder has no viewer in it: the start fails, and nothing is said.
        QTest::mouseClick(f.ui().Button7, Qt::LeftButton);
        QDir::setCurrent(startFolder);
        const QString programFolder = QCoreApplication::applicationDirPath() + u'/';
        QCOMPARE(form.LMDStarter1->DefaultDir(), programFolder);
        QVERIFY(!QFileInfo::exists(programFolder + QStringLiteral("typeshow")));
        QVERIFY(form.LMDStarter1->lastStartFailed());
        QCOMPARE(form.LMDStarter1->processId(), 0);
        QVERIFY(f.asked.empty());
    }

    // The donation strip along the bottom: the banner's centred text and the two link panels.
    void banner() {
        WindowFixture f;
        Ui::TForm1 &ui = f.ui();
        QCOMPARE(ui.Panel5->caption(),
                 QStringLiteral("Please consider a $5 donation if you enjoy this program. "
                                "Donation link to the right.--------->"));
        QCOMPARE(ui.Panel5->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(ui.Panel5->font().pixelSize(), 11); // 8 points
        QCOMPARE(ui.JDUrlLabel1->parentWidget(), ui.Panel7);
        QCOMPARE(ui.JDUrlLabel2->parentWidget(), ui.Panel8);
    }
};

int main(int argc, char *argv[]) {
    // No audio output: the sound client is pointed at a server that is not there.
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", QByteArray("unix:") + nowhere.filePath("none").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", nowhere.path().toLocal8Bit());
    runtime::Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestWindowExtras test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowextras.moc"
