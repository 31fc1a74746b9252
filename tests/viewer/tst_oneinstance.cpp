#include "TLMDInstanceMutex.h"
#include "TLMDOneInstance.h"

#include "runtime/application.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <optional>

// The one-copy mutex, the application's default title and the guard between two copies.
class TestOneInstance : public QObject {
    Q_OBJECT
private slots:
    void mutexName_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("installed program") << "/usr/lib/kerfline/typeshow"
                                           << "TYPESHOW";
        QTest::newRow("extension kept") << "/opt/k/typeshow.exe"
                                        << "TYPESHOW.EXE";
        QTest::newRow("only a to z change") << "/x/Font-view_2.bin"
                                            << "FONT-VIEW_2.BIN";
        QTest::newRow("other letters stay") << "/x/schrift\u00e4"
                                            << "SCHRIFT\u00e4";
    }
    void mutexName() {
        QFETCH(QString, program);
        QFETCH(QString, name);
        QCOMPARE(TLMDInstanceMutex::nameFor(program), name);
    }

    void defaultTitle_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/lib/kerfline/typeshow"
                               << "typeshow";
        QTest::newRow("letters after the first lowered") << "/x/TypeShow.exe"
                                                         << "Typeshow";
        QTest::newRow("up to the first full stop") << "/x/FONT.viewer.exe"
                                                   << "Font";
        QTest::newRow("first letter kept as it is") << "/x/fONTSHOW"
                                                    << "fontshow";
        QTest::newRow("another name") << "/x/fontshow"
                                      << "fontshow";
    }
    void defaultTitle() {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QCOMPARE(runtime::Application::defaultTitle(program), title);
    }

    void mutexTakenOncePerName() {
        QTemporaryDir dir;
        std::optional<TLMDInstanceMutex> first(std::in_place, "TYPESHOW", dir.path());
        QVERIFY(first->isOwned());
        QVERIFY(!first->isPrevRunning());
        TLMDInstanceMutex second("TYPESHOW", dir.path());
        QVERIFY(second.isPrevRunning());
        QVERIFY(!second.isOwned());
        TLMDInstanceMutex other("FONTSHOW", dir.path());
        QVERIFY(other.isOwned());
        QVERIFY(!other.isPrevRunning());
        // Released with its holder: the next copy is a first copy again.
        first.reset();
        TLMDInstanceMutex third("TYPESHOW", dir.path());
        QVERIFY(third.isOwned());
    }

    void mutexThatCannotBeMadeRaisesNoFlag() {
        QTemporaryDir dir;
        TLMDInstanceMutex mutex("TYPESHOW", dir.filePath("missing/folder"));
        QVERIFY(!mutex.isOwned());
        QVERIFY(!mutex.isPrevRunning());
        QWidget owner;
        TLMDOneInstance guard(&owner);
        QVERIFY(!guard.loaded(mutex));
    }

    void laterCopyBringsFirstForward_data() {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("restores a minimised window") << true;
        QTest::newRow("raises a normal window") << false;
    }
    void laterCopyBringsFirstForward() {
        QFETCH(bool, minimised);
        QTemporaryDir dir;
        TLMDInstanceMutex firstMutex("TYPESHOW", dir.path());
        QWidget firstWindow;
        TLMDOneInstance firstGuard(&firstWindow);
        QVERIFY(!firstGuard.loaded(firstMutex));
        QSignalSpy activated(&firstGuard, &TLMDOneInstance::activatedByLaterCopy);
        if (minimised)
            firstWindow.showMinimized();
        else
            firstWindow.show();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

        TLMDInstanceMutex laterMutex("TYPESHOW", dir.path());
        QWidget laterWindow;
        TLMDOneInstance laterGuard(&laterWindow);
        QVERIFY(laterGuard.loaded(laterMutex));
        QTRY_COMPARE(activated.size(), 1);
        QVERIFY(!firstWindow.isMinimized());
        QVERIFY(firstWindow.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&firstWindow));

        // The later copy does not listen: a third copy still reaches the first.
        TLMDInstanceMutex thirdMutex("TYPESHOW", dir.path());
        QWidget thirdWindow;
        TLMDOneInstance thirdGuard(&thirdWindow);
        QVERIFY(thirdGuard.loaded(thirdMutex));
        QTRY_COMPARE(activated.size(), 2);
    }

    void laterCopyWithoutFirstWindowStillEnds() {
        QTemporaryDir dir;
        TLMDInstanceMutex firstMutex("TYPESHOW", dir.path());
        // A first copy still starting: it holds the mutex but does not listen yet.
        TLMDInstanceMutex laterMutex("TYPESHOW", dir.path());
        QWidget laterWindow;
        TLMDOneInstance laterGuard(&laterWindow);
        QVERIFY(laterGuard.loaded(laterMutex));
    }

    void anotherNameRunsBeside() {
        QTemporaryDir dir;
        TLMDInstanceMutex firstMutex("TYPESHOW", dir.path());
        QWidget firstWindow;
        TLMDOneInstance firstGuard(&firstWindow);
        QVERIFY(!firstGuard.loaded(firstMutex));
        TLMDInstanceMutex otherMutex("FONTSHOW", dir.path());
        QWidget otherWindow;
        TLMDOneInstance otherGuard(&otherWindow);
        QVERIFY(!otherGuard.loaded(otherMutex));
    }

    void disabledGuardRunsAsFirstCopy() {
        QTemporaryDir dir;
        TLMDInstanceMutex firstMutex("TYPESHOW", dir.path());
        TLMDInstanceMutex laterMutex("TYPESHOW", dir.path());
        QWidget window;
        TLMDOneInstance guard(&window);
        guard.setEnabled(false);
        QVERIFY(!guard.loaded(laterMutex));
    }

    void firstCopyClearsSocketLeftByCrash() {
        QTemporaryDir dir;
        const QString address =
            TLMDOneInstance::windowAddress(dir.path(), runtime::Application::instance()->title());
        {
            QFile stale(address);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        TLMDInstanceMutex firstMutex("TYPESHOW", dir.path());
        QWidget firstWindow;
        TLMDOneInstance firstGuard(&firstWindow);
        QVERIFY(!firstGuard.loaded(firstMutex));
        QSignalSpy activated(&firstGuard, &TLMDOneInstance::activatedByLaterCopy);
        TLMDInstanceMutex laterMutex("TYPESHOW", dir.path());
        QWidget laterWindow;
        TLMDOneInstance laterGuard(&laterWindow);
        QVERIFY(laterGuard.loaded(laterMutex));
        QTRY_COMPARE(activated.size(), 1);
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestOneInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oneinstance.moc"
