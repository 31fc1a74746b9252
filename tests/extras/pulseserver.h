#pragma once

// A sound server of the test's own with a null output, in a private runtime folder, so that the
// test process has a real audio output device whatever the machine has. It can be ended and
// started again at the same address, as a desktop's server restarts.

#include "waitbudget.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class PulseServer {
public:
    // Points this process's sound client at the server's address; nothing runs yet.
    PulseServer() {
        QDir(m_folder.path()).mkpath(QStringLiteral("pulse"));
        m_socket = m_folder.filePath(QStringLiteral("pulse/native"));
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", m_folder.filePath(QStringLiteral("pulse")).toLocal8Bit());
        qputenv("PULSE_SERVER", address().toLocal8Bit());
        qputenv("HOME", m_folder.path().toLocal8Bit());
    }
    ~PulseServer() { end(Ending::Terminated); }
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    static bool installed() {
        return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
    }

    enum class Outputs { NullSink, None };

    // Starts the server and waits until it answers.
    bool start(QString *why, Outputs outputs = Outputs::NullSink) {
        QStringList arguments{QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                              QStringLiteral("-n"), QStringLiteral("--use-pid-file=no")};
        if (outputs == Outputs::NullSink)
            arguments << QStringLiteral("--load=module-null-sink");
        arguments
            << QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(m_socket);
        m_server.setProgram(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")));
        m_server.setArguments(arguments);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start();
        if (!m_server.waitForStarted(waitbudget::ms())) {
            *why = QStringLiteral("pulseaudio did not start");
            return false;
        }
        if (!waitbudget::until([this] {
                return m_server.state() == QProcess::Running && QFileInfo::exists(m_socket) && answers();
            })) {
            *why = QStringLiteral("pulseaudio did not answer: ") + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        return true;
    }

    // Terminated: the server ends by itself and removes its socket. Killed: it dies at once, and
    // the socket file stays behind with nobody listening.
    enum class Ending { Terminated, Killed };

    // Ends the server and waits until it has gone.
    bool end(Ending how) {
        if (m_server.state() == QProcess::NotRunning)
            return true;
        if (how == Ending::Killed)
            m_server.kill();
        else
            m_server.terminate();
        if (!m_server.waitForFinished(waitbudget::ms())) {
            m_server.kill();
            m_server.waitForFinished(waitbudget::ms());
        }
        return m_server.state() == QProcess::NotRunning;
    }

    bool running() const { return m_server.state() == QProcess::Running; }

    QString address() const { return QStringLiteral("unix:") + m_socket; }

    // Whether a server answers at the address this process's sound client is pointed at.
    static bool answersHere() { return pactl({}, {QStringLiteral("info")}).has_value(); }

    // The indices of the streams playing into the server now; nothing when it gave no listing
    // within the budget (under load a listing can fail: a failed listing is not an empty one).
    std::optional<QStringList> streams() const {
        std::optional<QStringList> found;
        waitbudget::until([&] { return (found = listing()).has_value(); });
        return found;
    }

    // Waits, on the clock, until the server's streams are as wanted. (Qt Test's QTRY_* count their
    // steps, not the time a listing takes, so under load they would wait far beyond the budget.)
    bool streamsBecome(const std::function<bool(const QStringList &)> &wanted) const {
        std::optional<QStringList> last;
        const bool became = waitbudget::until([&] {
            const std::optional<QStringList> now = listing();
            if (now)
                last = now;
            return now && wanted(*now);
        });
        if (!became)
            qWarning("The server's streams: %s",
                     last ? qPrintable(last->join(u' ')) : "(the server gave no listing)");
        return became;
    }
    bool streamsBecome(int count) const {
        return streamsBecome([count](const QStringList &now) { return now.size() == count; });
    }

private:
    std::optional<QStringList> listing() const {
        const std::optional<QString> text = pactl(
            address(), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!text)
            return std::nullopt;
        QStringList indices;
        for (const QString &line : text->split(u'\n', Qt::SkipEmptyParts))
            indices << line.section(u'\t', 0, 0);
        return indices;
    }

    bool answers() const { return pactl(address(), {QStringLiteral("info")}).has_value(); }

    // pactl's output; nothing when it failed. An empty address keeps this process's own.
    static std::optional<QString> pactl(const QString &address, const QStringList &arguments) {
        QProcess process;
        if (!address.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PULSE_SERVER"), address);
            process.setProcessEnvironment(environment);
        }
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(waitbudget::ms()) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    QTemporaryDir m_folder;
    QString m_socket;
    QProcess m_server;
};
