/*
 * Tests the VPEngine binding and the TVPEngine component against the recording engine, which must
 * load under the name VPEngine::LibraryName. initTestCase loads it once. The helpers then reach
 * its recorder_ controls with dlopen(RTLD_NOLOAD) and dlsym, which find them only because the
 * library is already loaded. init resets the recorder before each test, so calls() holds only that
 * test's engine calls, each compared as text such as "63 2". main releases the library only after
 * every test has run.
 */
#include "VPE_VCL.h"
#include "VPEngine.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QTest>

#include <dlfcn.h>

// The engine binding and the print-engine component, against the recording engine.
class TestVPEngine : public QObject {
    Q_OBJECT

    void *recorderLibrary() { return dlopen(VPEngine::LibraryName, RTLD_NOW | RTLD_NOLOAD); }
    // Looks up a recorder control by its exported name in the already loaded library and casts it
    // to the function type the caller names.
    template <typename Fn> Fn control(const char *name) {
        return reinterpret_cast<Fn>(dlsym(recorderLibrary(), name));
    }
    QStringList calls() {
        // Splitting an empty string would give one empty entry, so a recorder with no calls maps
        // to an empty list instead.
        const QString all = QString::fromUtf8(control<const char *(*)()>("recorder_calls")());
        return all.isEmpty() ? QStringList() : all.split(u'\n');
    }
    void reset() { control<void (*)()>("recorder_reset")(); }

    // What OpenDoc sends with default settings: the open with its flags, then 146, then one call
    // for each page and preview setting.
    const QStringList openSequence{"55 Marlwick 0x20311", "146", "63 2", "58 -2", "309 1", "322 1", "385 1"};

private slots:
    void initTestCase() {
        QVERIFY(VPEngine::load());
        QVERIFY(VPEngine::isLoaded());
    }
    void init() { reset(); }

    // entry yields a function only for ordinals the loaded library exports; the recorder exports
    // 55 and 385 but not 200, 49 or 452.
    void bindsExportedNumbersOnly() {
        QVERIFY(VPEngine::entry(55));
        QVERIFY(VPEngine::entry(385));
        QVERIFY(!VPEngine::entry(200)); // not exported by the engine
        QVERIFY(!VPEngine::entry(49));
        QVERIFY(!VPEngine::entry(452));
    }

    // Each row flips one setting from its default. Each expected value differs from 0x20311 in
    // exactly one bit, and no two rows share that bit; for example, ToolBar turns 0x20311 into
    // 0x20310. The row with an empty setting checks the defaults.
    void openFlagsFollowTheSettings_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<quint32>("flags");
        QTest::newRow("designed") << "" << 0x20311u;
        QTest::newRow("own window") << "ExternalWindow" << 0x28311u;
        QTest::newRow("no rulers") << "Rulers" << 0x24311u;
        QTest::newRow("no status bar") << "StatusBar" << 0x20b11u;
        QTest::newRow("tool bar") << "ToolBar" << 0x20310u;
        QTest::newRow("about button") << "tbAbout" << 0x20111u;
        QTest::newRow("no close button") << "tbClose" << 0x20711u;
        QTest::newRow("grid button") << "tbGrid" << 0x20351u;
        QTest::newRow("help button") << "tbHelp" << 0x20211u;
        QTest::newRow("no navigation") << "tbNavigate" << 0x20391u;
        QTest::newRow("no open button") << "tbOpen" << 0x60311u;
        QTest::newRow("no save button") << "tbSave" << 0xa0311u;
        QTest::newRow("no print button") << "tbPrint" << 0x20319u;
        QTest::newRow("no scale button") << "tbScale" << 0x20331u;
        QTest::newRow("read-only file") << "DocFileReadOnly" << 0x30311u;
        QTest::newRow("no page scroller") << "PageScroller" << 0x21311u;
        QTest::newRow("mail button") << "tbMail" << 0x20301u;
        QTest::newRow("no status segment") << "StatusSegment" << 0x22311u;
    }
    void openFlagsFollowTheSettings() {
        QFETCH(QString, setting);
        QFETCH(quint32, flags);
        TVPESettings s;
        bool *toggled = nullptr;
        if (setting == "ExternalWindow")
            toggled = &s.ExternalWindow;
        else if (setting == "Rulers")
            toggled = &s.Rulers;
        else if (setting == "StatusBar")
            toggled = &s.StatusBar;
        else if (setting == "ToolBar")
            toggled = &s.ToolBar;
        else if (setting == "tbAbout")
            toggled = &s.tbAbout;
        else if (setting == "tbClose")
            toggled = &s.tbClose;
        else if (setting == "tbGrid")
            toggled = &s.tbGrid;
        else if (setting == "tbHelp")
            toggled = &s.tbHelp;
        else if (setting == "tbNavigate")
            toggled = &s.tbNavigate;
        else if (setting == "tbOpen")
            toggled = &s.tbOpen;
        else if (setting == "tbSave")
            toggled = &s.tbSave;
        else if (setting == "tbPrint")
            toggled = &s.tbPrint;
        else if (setting == "tbScale")
            toggled = &s.tbScale;
        else if (setting == "DocFileReadOnly")
            toggled = &s.DocFileReadOnly;
        else if (setting == "PageScroller")
            toggled = &s.PageScroller;
        else if (setting == "tbMail")
            toggled = &s.tbMail;
        else if (setting == "StatusSegment")
            toggled = &s.StatusSegment;
        // An empty setting matches no name, so toggled stays null and the default flags are
        // compared.
        if (toggled)
            *toggled = !*toggled;
        QCOMPARE(s.openFlags(), flags);
    }

    void openSendsTheDesignedSequence() {
        TVPEngine engine;
        engine.OpenDoc();
        QVERIFY(engine.isOpen());
        QCOMPARE(calls(), openSequence);
    }

    // The recorded sequence shows how these settings change the calls. The user-defined format
    // sends width 21.59 and height 27.94 (59, 60) in place of 58, portrait sends no 63, and the
    // other three settings send 0 instead of 1.
    void otherSettingsAddTheirCalls() {
        TVPEngine engine;
        engine.settings().PageFormat = VPAPER_USER_DEFINED;
        engine.settings().RulersMeasure = TVPERulersMeasure::cm;
        engine.settings().PageOrientation = VORIENT_PORTRAIT;
        engine.settings().PageScrollerTracking = false;
        engine.settings().PreviewCtrl = TVPEPreviewCtrl::Stay;
        engine.OpenDoc();
        QCOMPARE(calls(), QStringList({"55 Marlwick 0x20311", "146", "59 21.59", "60 27.94", "309 0", "322 0",
                                       "385 0"}));
    }

    // After the reset, the empty call list proves that the second OpenDoc threw error code 1
    // before reaching the engine.
    void openWhileOpenRaisesCodeOne() {
        TVPEngine engine;
        engine.OpenDoc();
        reset();
        try {
            engine.OpenDoc();
            QFAIL("no error");
        } catch (const EVPEError &error) {
            QCOMPARE(error.errorCode(), 1);
            QCOMPARE(error.message(),
                     QString("The VPE Document is open. The document needs to be closed prior "
                             "to this operation."));
        }
        QVERIFY(calls().isEmpty());
    }

    // A zero handle from the open leaves the document closed. Each later call then throws code 0
    // without reaching the engine, so only the open stays recorded.
    void refusedOpenRaisesCodeZeroAtTheNextCall() {
        control<void (*)(std::intptr_t)>("recorder_set_open_result")(0);
        TVPEngine engine;
        engine.OpenDoc();
        QVERIFY(!engine.isOpen());
        QCOMPARE(calls(), QStringList({"55 Marlwick 0x20311"}));
        try {
            engine.PlacePicture(1.0, 1.0, -2147483549.0, -2147483549.0, "/tmp/xyz.bmp");
            QFAIL("no error");
        } catch (const EVPEError &error) {
            QCOMPARE(error.errorCode(), 0);
            QCOMPARE(
                error.message(),
                QString("The VPE Document is not open. You need to call OpenDoc prior to this operation."));
        }
        QVERIFY_THROWS_EXCEPTION(EVPEError, engine.CallWhenOutlineOff());
        QVERIFY_THROWS_EXCEPTION(EVPEError, engine.CallWithWindowRect(1, 2, 3, 4, 5));
        QVERIFY_THROWS_EXCEPTION(EVPEError, engine.CallAfterPlacement());
        QVERIFY_THROWS_EXCEPTION(EVPEError, engine.WriteDocumentFile("/tmp/a.pdf"));
        QCOMPARE(calls().size(), 1);
    }

    // CloseDocument with nothing open returns true and calls nothing. With a document open, each
    // attempt sends 146 then 57, and a 0 from 57 returns false and keeps the document open.
    void closeDocument() {
        TVPEngine engine;
        QVERIFY(engine.CloseDocument()); // nothing open: true, no call
        QVERIFY(calls().isEmpty());
        engine.OpenDoc();
        reset();
        control<void (*)(std::int32_t)>("recorder_set_close_result")(0);
        QVERIFY(!engine.CloseDocument());
        QVERIFY(engine.isOpen()); // the engine refused: still open
        control<void (*)(std::int32_t)>("recorder_set_close_result")(1);
        QVERIFY(engine.CloseDocument());
        QVERIFY(!engine.isOpen());
        QCOMPARE(calls(), QStringList({"146", "57", "146", "57"}));
    }

    // Each call forwards its arguments unchanged; the recorder prints 104's coordinates with one
    // decimal.
    void callsPassTheirArguments() {
        TVPEngine engine;
        engine.OpenDoc();
        reset();
        engine.CallWhenOutlineOff();
        engine.PlacePicture(1.0, 1.0, -2147483549.0, -2147483549.0, "/tmp/xyz.bmp");
        engine.CallWithWindowRect(120, 70, 980, 590, 1);
        engine.CallAfterPlacement();
        engine.WriteDocumentFile("/tmp/sign.pdf");
        QCOMPARE(calls(), QStringList({"81", "104 1.0 1.0 -2147483549.0 -2147483549.0 /tmp/xyz.bmp",
                                       "315 120 70 980 590 1", "317", "132 /tmp/sign.pdf"}));
    }

    // The notification is posted rather than sent, so TRY_VERIFY keeps polling until the event
    // loop delivers it. Clearing the handle calls nothing, and the next OpenDoc sends the full
    // opening sequence with no 57 first.
    void windowDestroyedNotificationClearsTheHandle() {
        TVPEngine engine;
        engine.OpenDoc();
        reset();
        control<void (*)(std::int32_t)>("recorder_post")(VPEMessage::DestroyWindow);
        TRY_VERIFY(!engine.isOpen());
        QVERIFY(calls().isEmpty());
        engine.OpenDoc(); // no close call needed first
        QCOMPARE(calls(), openSequence);
    }

    // Rows are named by the message number in hex, e.g. "0x0D03".
    void otherNotificationsAreAnsweredZero_data() {
        QTest::addColumn<int>("message");
        for (int m : {0x0D03, 0x0D04, 0x0D05, 0x0D06, 0x0D07, 0x0D08, 0x0D0B, 0x0D0C, 0x0D0D, 0x0D13, 0x0D14,
                      0x0D15, 0x0D16})
            QTest::addRow("0x%04X", m) << m;
    }
    // handleNotification is called directly here, without the event queue; each of these numbers
    // must return 0 and leave the document open.
    void otherNotificationsAreAnsweredZero() {
        QFETCH(int, message);
        TVPEngine engine;
        engine.OpenDoc();
        QCOMPARE(engine.handleNotification(message), 0);
        QVERIFY(engine.isOpen());
    }

    // The QPointer is null once the first window is destroyed, so by the time the second OpenDoc
    // returns, the old window is gone and a new one exists.
    void eachOpenGetsAFreshWindow() {
        TVPEngine engine;
        engine.OpenDoc();
        QPointer<QObject> first = engine.engineWindow();
        QVERIFY(engine.CloseDocument());
        engine.OpenDoc();
        QVERIFY(first.isNull());
        QVERIFY(engine.engineWindow());
    }

    // Destroying an open engine sends only 57, without the 146 that CloseDocument sends first;
    // destroying one that was never opened sends nothing.
    void destructionClosesWithFiftySevenAlone() {
        {
            TVPEngine engine;
            engine.OpenDoc();
            reset();
        }
        QCOMPARE(calls(), QStringList({"57"}));
        reset();
        { TVPEngine engine; }
        QVERIFY(calls().isEmpty());
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestVPEngine test;
    // Released only after qExec, so the library stays loaded for every test's controls.
    const int result = QTest::qExec(&test, argc, argv);
    VPEngine::release();
    return result;
}

#include "tst_vpengine.moc"
