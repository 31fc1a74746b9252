#include "TLMDInstanceMutex.h"
#include "TLMDOneInstance.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cerrno>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A plain client of the first copy's socket, as any program could be; -1 when it cannot connect.
int connectTo(const QByteArray &address) {
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    if (size_t(address.size()) >= sizeof(to.sun_path))
        return -1;
    memcpy(to.sun_path, address.constData(), size_t(address.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The first copy has closed the client's connection: its end reads the end of the stream (or a
// reset), without waiting.
bool closedByServer(int fd) {
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// A first copy listening in its own folder, and what a later copy does against it.
struct FirstCopy {
    QTemporaryDir dir;
    TLMDInstanceMutex mutex{"TYPESHOW", dir.path()};
    QWidget window;
    TLMDOneInstance guard{&window};
    QByteArray address = QFile::encodeName(
        TLMDOneInstance::windowAddress(dir.path(), runtime::Application::instance()->title()));

    bool listens() { return !guard.loaded(mutex); }
    // A later copy of the same program, in this process.
    bool laterCopyEnds() {
        TLMDInstanceMutex laterMutex("TYPESHOW", dir.path());
        QWidget laterWindow;
        TLMDOneInstance laterGuard(&laterWindow);
        return laterGuard.loaded(laterMutex);
    }
};

// Another process holding idle connections to address, then one more with a later copy's request,
// all open for as long as this lives.
class IdleClients {
public:
    IdleClients(const QByteArray &address, int count) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Plain system calls only, as after fork in a threaded process.
            ::close(fds[1]);
            for (int i = 0; i < count; ++i)
                connectTo(address);
            const int request = connectTo(address);
            if (request < 0 || ::write(request, "activate\n", 9) != 9)
                ::_exit(1);
            char c;
            while (::read(fds[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(fds[0]);
        m_release = fds[1];
    }
    ~IdleClients() {
        if (m_release >= 0)
            ::close(m_release);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    IdleClients(const IdleClients &) = delete;
    IdleClients &operator=(const IdleClients &) = delete;
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
};

// This process's open-file limit set to the handles in use now plus spare, for as long as it lives.
class HandleLimit {
public:
    explicit HandleLimit(int spare) {
        if (::getrlimit(RLIMIT_NOFILE, &m_old) != 0)
            return;
        const int next = ::dup(0); // the lowest free handle: every one below it is in use
        if (next < 0)
            return;
        ::close(next);
        rlimit low = m_old;
        low.rlim_cur = rlim_t(next + spare);
        m_lowered = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~HandleLimit() {
        if (m_lowered)
            ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    HandleLimit(const HandleLimit &) = delete;
    HandleLimit &operator=(const HandleLimit &) = delete;
    bool lowered() const { return m_lowered; }

private:
    rlimit m_old{};
    bool m_lowered = false;
};

} // namespace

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
        QVERIFY(waitbudget::windowActive(&elsewhere));

        TLMDInstanceMutex laterMutex("TYPESHOW", dir.path());
        QWidget laterWindow;
        TLMDOneInstance laterGuard(&laterWindow);
        QVERIFY(laterGuard.loaded(laterMutex));
        TRY_COMPARE(activated.size(), 1);
        QVERIFY(!firstWindow.isMinimized());
        QVERIFY(firstWindow.isVisible());
        QVERIFY(waitbudget::windowActive(&firstWindow));

        // The later copy does not listen: a third copy still reaches the first.
        TLMDInstanceMutex thirdMutex("TYPESHOW", dir.path());
        QWidget thirdWindow;
        TLMDOneInstance thirdGuard(&thirdWindow);
        QVERIFY(thirdGuard.loaded(thirdMutex));
        TRY_COMPARE(activated.size(), 2);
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
        TRY_COMPARE(activated.size(), 1);
    }

    // No other user may connect to it, whatever the umask.
    void socketIsForThisUserAlone() {
        const mode_t oldMask = ::umask(0);
        FirstCopy first;
        const bool listening = first.listens();
        ::umask(oldMask);
        QVERIFY(listening);
        struct stat st {};
        QCOMPARE(::stat(first.address.constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // Whatever its clients do, the first copy keeps listening: a later copy still brings it forward.

    // Its file handles used up by idle connections: it takes them again once it has dropped those,
    // and a later copy's request that came meanwhile still arrives.
    void keepsListeningWhenHandlesRunOut() {
        FirstCopy first;
        QVERIFY(first.listens());
        QSignalSpy activated(&first.guard, &TLMDOneInstance::activatedByLaterCopy);
        {
            IdleClients clients(first.address, 12);
            QVERIFY(clients.started());
            // A handful of handles left in this process: the connections use them up.
            HandleLimit limit(8);
            QVERIFY(limit.lowered());
            TRY_COMPARE(activated.size(), 1);
        }
        QVERIFY(first.laterCopyEnds());
        TRY_COMPARE(activated.size(), 2);
    }

    // A client that sends without end and without a line end is dropped after a short message; it
    // does not fill the first copy's memory.
    void dropsAClientThatFloods() {
        FirstCopy first;
        QVERIFY(first.listens());
        QSignalSpy activated(&first.guard, &TLMDOneInstance::activatedByLaterCopy);
        const int flood = connectTo(first.address);
        QVERIFY(flood >= 0);
        const QByteArray chunk(64 * 1024, 'a');
        qint64 sent = 0;
        constexpr qint64 limit = 64 * 1024 * 1024;
        bool dropped = false;
        while (!dropped && sent < limit) {
            const ssize_t n =
                ::send(flood, chunk.constData(), size_t(chunk.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (errno == EAGAIN || errno == EWOULDBLOCK)
                QTest::qWait(1);
            else
                dropped = true;
        }
        ::close(flood);
        QVERIFY2(dropped, qPrintable(QStringLiteral("the first copy took %1 bytes").arg(sent)));
        QVERIFY(first.laterCopyEnds());
        TRY_COMPARE(activated.size(), 1);
    }

    // A client that connects and says nothing, or not all of its line, is dropped within seconds.
    void dropsAnIdleClient_data() {
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("part of a line") << QByteArray("activ");
    }
    void dropsAnIdleClient() {
        QFETCH(QByteArray, said);
        FirstCopy first;
        QVERIFY(first.listens());
        QSignalSpy activated(&first.guard, &TLMDOneInstance::activatedByLaterCopy);
        const int idle = connectTo(first.address);
        QVERIFY(idle >= 0);
        QCOMPARE(::send(idle, said.constData(), size_t(said.size()), MSG_NOSIGNAL), ssize_t(said.size()));
        TRY_VERIFY(closedByServer(idle));
        ::close(idle);
        QVERIFY(activated.isEmpty());
        QVERIFY(first.laterCopyEnds());
        TRY_COMPARE(activated.size(), 1);
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestOneInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oneinstance.moc"
