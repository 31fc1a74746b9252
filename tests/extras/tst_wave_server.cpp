// The emblem's sound while the sound server comes and goes: each Play finds the server as it is
// at that moment.

#include "TLMDWaveComp.h"
#include "pulseserver.h"
#include "waitbudget.h"
#include "windowfixture.h"

#include "runtime/application.h"
#include "runtime/exceptions.h"

#include <QTest>

namespace {

// The stored sound cut to a fifth of a second, to have one that has ended.
QByteArray shortSound() {
    return TLMDWaveComp::storedSound().left(44 + 2 * 4410);
}

// Play, with a refusal turned into its text.
QString playRefusal(TLMDWaveComp &component) {
    try {
        component.Play();
    } catch (const runtime::EOSError &error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestWaveServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!PulseServer::installed())
            QSKIP("pulseaudio is not installed");
    }

    // Runs first: no Play of this process has met a server yet.
    void serverComingUpAfterTheFirstPlay() {
        QVERIFY(!m_pulse.running());
        QVERIFY(!PulseServer::answersHere());
        TLMDWaveComp component;
        for (int click = 0; click < 3; ++click) {
            QCOMPARE(playRefusal(component), QString());
            QVERIFY(!component.isPlaying());
        }
        QVERIFY(startServer());
        QCOMPARE(playRefusal(component), QString());
        QVERIFY(component.isPlaying());
        QVERIFY(m_pulse.streamsBecome(1));
    }

    void cleanup() {
        if (m_pulse.running())
            QVERIFY(m_pulse.streamsBecome(0));
    }

    void serverRestart_data() {
        QTest::addColumn<PulseServer::Ending>("ending");
        QTest::addColumn<bool>("whilePlaying");
        QTest::newRow("ended while playing") << PulseServer::Ending::Terminated << true;
        QTest::newRow("killed while playing") << PulseServer::Ending::Killed << true;
        QTest::newRow("ended after the sound") << PulseServer::Ending::Terminated << false;
        QTest::newRow("killed after the sound") << PulseServer::Ending::Killed << false;
    }
    void serverRestart() {
        QFETCH(PulseServer::Ending, ending);
        QFETCH(bool, whilePlaying);
        QVERIFY(m_pulse.running() || startServer());
        TLMDWaveComp component;
        if (!whilePlaying)
            component.setWave(shortSound());
        QCOMPARE(playRefusal(component), QString());
        if (whilePlaying) {
            QVERIFY(m_pulse.streamsBecome(1));
        } else {
            TRY_VERIFY(!component.isPlaying());
            QVERIFY(m_pulse.streamsBecome(0));
        }

        QVERIFY(m_pulse.end(ending));
        // The sound ends with its server.
        TRY_VERIFY(!component.isPlaying());
        // While there is no server there is no output: nothing happens and nothing is raised.
        for (int click = 0; click < 2; ++click) {
            QCOMPARE(playRefusal(component), QString());
            QVERIFY(!component.isPlaying());
        }

        QVERIFY(startServer());
        component.setWave(TLMDWaveComp::storedSound());
        QCOMPARE(playRefusal(component), QString());
        QVERIFY(component.isPlaying());
        QVERIFY(m_pulse.streamsBecome(1));
        // And the new server's sound restarts as before, still one stream.
        const std::optional<QStringList> first = m_pulse.streams();
        QVERIFY(first);
        QCOMPARE(playRefusal(component), QString());
        QVERIFY(
            m_pulse.streamsBecome([&](const QStringList &now) { return now.size() == 1 && now != *first; }));
    }

    // A server that has no output device is no output either.
    void serverWithoutOutputDevice() {
        QVERIFY(m_pulse.end(PulseServer::Ending::Terminated));
        QString why;
        QVERIFY2(m_pulse.start(&why, PulseServer::Outputs::None), qPrintable(why));
        TLMDWaveComp component;
        QCOMPARE(playRefusal(component), QString());
        QVERIFY(!component.isPlaying());
        QVERIFY(m_pulse.streams() == QStringList());
        QVERIFY(m_pulse.end(PulseServer::Ending::Terminated));
    }

    // The designer's emblem: a click after the server restarted plays there, and no click shows an
    // error box.
    void emblemClickAfterServerRestart() {
        QVERIFY(m_pulse.running() || startServer());
        WindowFixture f;
        QVERIFY(f.showAndSettle());
        TLMDWaveComp &sound = *f.form().LMDWaveComp1;
        const auto click = [&] { QTest::mouseClick(f.ui().LMDNImage2, Qt::LeftButton); };
        QCOMPARE(f.errorBoxOf(click), QString());
        QVERIFY(m_pulse.streamsBecome(1));

        QVERIFY(m_pulse.end(PulseServer::Ending::Terminated));
        TRY_VERIFY(!sound.isPlaying());
        QCOMPARE(f.errorBoxOf(click), QString());
        QVERIFY(!sound.isPlaying());

        QVERIFY(startServer());
        QCOMPARE(f.errorBoxOf(click), QString());
        QVERIFY(sound.isPlaying());
        QVERIFY(m_pulse.streamsBecome(1));
        QVERIFY(f.asked.empty());
    }

private:
    bool startServer() {
        QString why;
        if (m_pulse.start(&why))
            return true;
        qWarning("%s", qPrintable(why));
        return false;
    }

    PulseServer m_pulse;
};

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestWaveServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wave_server.moc"
