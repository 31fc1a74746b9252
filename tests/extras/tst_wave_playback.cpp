/*
 * Runs TLMDWaveComp against a real sound server started by PulseServer, counting its playback
 * streams. Each case must end with no stream, which cleanup checks, so every component must give
 * its stream back when it stops or is destroyed. Cases cover Play returning at once, restarting
 * instead of overlapping, ending by itself, and refusing a non-PCM format with an EOSError.
 */
#include "TLMDWaveComp.h"
#include "pulseserver.h"
#include "waitbudget.h"

#include "runtime/exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>

#include <memory>

// Playing the emblem's sound on a real (null) audio output.
class TestWavePlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!PulseServer::installed())
            QSKIP("pulseaudio is not installed");
        QString why;
        QVERIFY2(m_pulse.start(&why), qPrintable(why));
    }

    void cleanup() { QVERIFY(m_pulse.streamsBecome(0)); }

    void playStartsOneStreamAndReturnsAtOnce() {
        TLMDWaveComp component;
        QElapsedTimer timer;
        timer.start();
        component.Play();
        // Play must hand the sound to the server and return, not block for the sound's length.
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(component.isPlaying());
        QVERIFY(m_pulse.streamsBecome(1));
    }

    void secondPlayRestartsInsteadOfDoubling() {
        TLMDWaveComp component;
        component.Play();
        QVERIFY(m_pulse.streamsBecome(1));
        const std::optional<QStringList> first = m_pulse.streams();
        QVERIFY(first);
        QTest::qWait(500);
        component.Play();
        // A new stream from the start, and the old one is gone.
        QVERIFY(
            m_pulse.streamsBecome([&](const QStringList &now) { return now.size() == 1 && now != *first; }));
        // The new stream differing from the first list shows a restart. This loop then samples for
        // half a second to catch a second stream appearing late.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(100);
            const std::optional<QStringList> now = m_pulse.streams();
            QVERIFY(now);
            QCOMPARE(now->size(), 1);
        }
        QVERIFY(component.isPlaying());
    }

    void destroyingStopsTheSound() {
        auto component = std::make_unique<TLMDWaveComp>();
        component->Play();
        QVERIFY(m_pulse.streamsBecome(1));
        component.reset();
        QVERIFY(m_pulse.streamsBecome(0));
    }

    void soundEndsByItselfAndGivesBackTheStream() {
        TLMDWaveComp component;
        component.Play();
        // The wait below allows 7.6 seconds, which is 335160 data bytes at 44100 bytes a second,
        // plus the shared waiting budget.
        QVERIFY(m_pulse.streamsBecome(1));
        // 7.6 seconds of sound.
        TRY_VERIFY_WITHIN(!component.isPlaying(), 7600 + waitbudget::ms());
        QVERIFY(m_pulse.streamsBecome(0));
        // And it plays again afterwards.
        component.Play();
        QVERIFY(m_pulse.streamsBecome(1));
    }

    void unplayableFormatIsRefused() {
        TLMDWaveComp component;
        QByteArray adpcm = TLMDWaveComp::storedSound();
        // Offset 20 is the WAVE format tag. A value of 2 makes the data non-PCM while the header
        // still parses, so setWave takes it and only Play refuses.
        qToLittleEndian<quint16>(2, adpcm.data() + 20);
        component.setWave(adpcm);
        try {
            component.Play();
            QFAIL("no error raised");
        } catch (const runtime::EOSError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("System Error.  Code: ")),
                     qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral(".\r\n")));
        }
        QVERIFY(!component.isPlaying());
        // The comparison is made as an optional, so a failed stream query does not pass as an
        // empty list.
        QVERIFY(m_pulse.streams() == QStringList());
    }

    void refusalStopsTheSoundPlaying() {
        TLMDWaveComp component;
        component.Play();
        QVERIFY(m_pulse.streamsBecome(1));
        QByteArray adpcm = TLMDWaveComp::storedSound();
        qToLittleEndian<quint16>(2, adpcm.data() + 20);
        component.setWave(adpcm);
        QVERIFY_THROWS_EXCEPTION(runtime::EOSError, component.Play());
        QVERIFY(m_pulse.streamsBecome(0));
    }

private:
    PulseServer m_pulse;
};

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    TestWavePlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wave_playback.moc"
