#include "TLMDWaveComp.h"

#include "runtime/exceptions.h"
#include "waitbudget.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

// A sound server of the test's own with a null output, in a private runtime folder, so that
// this process has a real audio output device whatever the machine has.
class PulseServer {
public:
    bool start(QString *why) {
        const QString binary = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (binary.isEmpty()) {
            *why = QStringLiteral("pulseaudio is not installed");
            return false;
        }
        QDir(m_folder.path()).mkpath(QStringLiteral("pulse"));
        m_socket = m_folder.filePath(QStringLiteral("pulse/native"));
        // The variables go into this process too: its sound client must find this server.
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", m_folder.filePath(QStringLiteral("pulse")).toLocal8Bit());
        qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
        qputenv("HOME", m_folder.path().toLocal8Bit());
        m_server.setProgram(binary);
        m_server.setArguments(
            {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--load=module-null-sink"),
             QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(m_socket)});
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start();
        if (!m_server.waitForStarted()) {
            *why = QStringLiteral("pulseaudio did not start");
            return false;
        }
        if (waitbudget::until([this] {
                return QFileInfo::exists(m_socket) && pactl({QStringLiteral("info")}).has_value();
            }))
            return true;
        *why = QStringLiteral("pulseaudio did not answer: ") + QString::fromLocal8Bit(m_server.readAll());
        return false;
    }

    ~PulseServer() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }

    QString serverAddress() const { return QStringLiteral("unix:") + m_socket; }

    // The indices of the streams playing into the server now.
    QStringList sinkInputs() const {
        // Under load a listing can fail; a failed listing is not an empty one: ask again.
        const QDeadlineTimer deadline(30000);
        std::optional<QString> listing;
        while (!(listing = pactl(
                     {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})) &&
               !deadline.hasExpired())
            QTest::qWait(50);
        if (!listing)
            return {QStringLiteral("(the server gave no listing)")};
        QStringList indices;
        for (const QString &line : listing->split(u'\n', Qt::SkipEmptyParts))
            indices << line.section(u'\t', 0, 0);
        return indices;
    }

private:
    std::optional<QString> pactl(const QStringList &arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    QTemporaryDir m_folder;
    QString m_socket;
    QProcess m_server;
};

// Playing the emblem's sound on a real (null) audio output.
class TestWavePlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QString why;
        if (!m_pulse.start(&why)) {
            if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
                QSKIP(qPrintable(why));
            QFAIL(qPrintable(why));
        }
        QVERIFY(!QMediaDevices::defaultAudioOutput().isNull());
    }

    void cleanup() { TRY_VERIFY(m_pulse.sinkInputs().isEmpty()); }

    void playStartsOneStreamAndReturnsAtOnce() {
        TLMDWaveComp component;
        QElapsedTimer timer;
        timer.start();
        component.Play();
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(component.isPlaying());
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
    }

    void secondPlayRestartsInsteadOfDoubling() {
        TLMDWaveComp component;
        component.Play();
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
        const QString first = m_pulse.sinkInputs().value(0);
        QTest::qWait(500);
        component.Play();
        // A new stream from the start, and the old one is gone.
        TRY_VERIFY(m_pulse.sinkInputs() != QStringList{first});
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(100);
            QCOMPARE(m_pulse.sinkInputs().size(), 1);
        }
        QVERIFY(component.isPlaying());
    }

    void destroyingStopsTheSound() {
        auto component = std::make_unique<TLMDWaveComp>();
        component->Play();
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
        component.reset();
        TRY_VERIFY(m_pulse.sinkInputs().isEmpty());
    }

    void soundEndsByItselfAndGivesBackTheStream() {
        TLMDWaveComp component;
        component.Play();
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
        // 7.6 seconds of sound, and the budget beyond.
        TRY_VERIFY_WITHIN(!component.isPlaying(), 7600 + waitbudget::ms());
        TRY_VERIFY(m_pulse.sinkInputs().isEmpty());
        // And it plays again afterwards.
        component.Play();
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
    }

    void unplayableFormatIsRefused() {
        TLMDWaveComp component;
        QByteArray adpcm = TLMDWaveComp::storedSound();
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
        QVERIFY(m_pulse.sinkInputs().isEmpty());
    }

    void refusalStopsTheSoundPlaying() {
        TLMDWaveComp component;
        component.Play();
        TRY_COMPARE(m_pulse.sinkInputs().size(), 1);
        QByteArray adpcm = TLMDWaveComp::storedSound();
        qToLittleEndian<quint16>(2, adpcm.data() + 20);
        component.setWave(adpcm);
        QVERIFY_THROWS_EXCEPTION(runtime::EOSError, component.Play());
        TRY_VERIFY(m_pulse.sinkInputs().isEmpty());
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
