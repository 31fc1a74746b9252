/*
 * Checks how TLMDStarter launches a program from its command and folder. Each case writes a shell
 * script into a temporary folder, points the starter there and calls Start. The script records its
 * working folder and argument count in a note file, which noteOf reads back. Failures must show
 * only as lastStartFailed and a zero processId.
 */
#include "TLMDStarter.h"
#include "waitbudget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// A stand-in for the font viewer: notes its working folder and its arguments, then stays a while.
void writeProgram(const QString &path, const QString &note, int linger = 0) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The note is written to a .tmp file and renamed into place, so noteOf never reads it
    // half-written. exec makes sleep take over the shell's process, so the reported id stays the
    // one that lingers.
    file.write(QStringLiteral("#!/bin/sh\n"
                              "printf '%s\\n%s\\n' \"$(pwd)\" \"$#\" > '%1.tmp' && mv '%1.tmp' '%1'\n"
                              "exec sleep %2\n")
                   .arg(note)
                   .arg(linger)
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList noteOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing note gives an empty list, which the TRY_ checks keep polling on. SkipEmptyParts
    // drops the empty entry after the final newline.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool alive(qint64 pid) {
    // Signal 0 sends nothing; it only asks whether the process exists and may be signalled.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // "pid (name) state ppid ..."; the name may hold spaces, so read after the last ')'.
    const QByteArray text = stat.readAll();
    // Example: "42 (my app) S 7 ..." becomes "S 7 ..." after skipping ") ", so field 1 is the
    // parent id 7. An unreadable stat file gives -1.
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

} // namespace

class TestStarter : public QObject {
    Q_OBJECT
private slots:
    void init() { m_home = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_home); }

    void startsInItsFolderWithoutArguments() {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString note = elsewhere.filePath(QStringLiteral("note"));
        writeProgram(folder.filePath(QStringLiteral("typeshow")), note);
        // The current folder has moved on, as after Open or Save As.
        QDir::setCurrent(elsewhere.path());

        TLMDStarter starter;
        starter.setCommand(QStringLiteral("typeshow"));
        starter.setDefaultDir(folder.path() + u'/');
        starter.Start();
        QVERIFY(!starter.lastStartFailed());
        QVERIFY(starter.processId() > 0);
        // The first entry must be the starter's folder in canonical form, not the current folder
        // set above. The second, from $#, shows that no arguments were passed.
        TRY_COMPARE(noteOf(note), (QStringList{QDir(folder.path()).canonicalPath(), QStringLiteral("0")}));
    }

    void startedProgramIsNeitherWaitedForNorOwned() {
        QTemporaryDir folder;
        const QString note = folder.filePath(QStringLiteral("note"));
        writeProgram(folder.filePath(QStringLiteral("typeshow")), note, 30);
        qint64 pid = 0;
        {
            TLMDStarter starter;
            starter.setCommand(QStringLiteral("typeshow"));
            starter.setDefaultDir(folder.path() + u'/');
            QElapsedTimer timer;
            timer.start();
            starter.Start();
            // The script sleeps 30 seconds, so a Start that waited for it would far exceed this
            // five-second limit.
            QVERIFY(timer.elapsed() < 5000);
            pid = starter.processId();
        }
        // It lingers, holding the test's output open: it ends with the case, passed or failed.
        const auto ended = qScopeGuard([pid] {
            if (pid > 0)
                ::kill(pid_t(pid), SIGTERM);
        });
        TRY_VERIFY(!noteOf(note).isEmpty());
        // It outlives the starter and is not a child of this process.
        QVERIFY(alive(pid));
        // The starter was destroyed with the block above, so the process outliving it under
        // another parent shows that nothing here owns it.
        QVERIFY(parentOf(pid) != qint64(::getpid()));
    }

    void failureIsRecordedAndNothingElse_data() {
        QTest::addColumn<QString>("program");
        // An empty name creates nothing, a bare name gets a script without execute permission, and
        // a trailing slash makes a folder; the command is typeshow each time.
        QTest::newRow("missing from the folder") << QString();
        QTest::newRow("not executable") << "typeshow";
        QTest::newRow("a folder of that name") << "typeshow/";
    }
    void failureIsRecordedAndNothingElse() {
        QFETCH(QString, program);
        QTemporaryDir folder;
        if (program == QStringLiteral("typeshow")) {
            QFile file(folder.filePath(program));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
        } else if (program.endsWith(u'/')) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("typeshow")));
        }
        TLMDStarter starter;
        starter.setCommand(QStringLiteral("typeshow"));
        starter.setDefaultDir(folder.path() + u'/');
        starter.Start();
        QVERIFY(starter.lastStartFailed());
        QCOMPARE(starter.processId(), 0);
    }

    void bareNameIsNotLookedUpOnThePath() {
        QTemporaryDir folder;
        QTemporaryDir onPath;
        const QString note = onPath.filePath(QStringLiteral("note"));
        writeProgram(onPath.filePath(QStringLiteral("typeshow")), note);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", onPath.path().toLocal8Bit() + ':' + path);
        TLMDStarter starter;
        starter.setCommand(QStringLiteral("typeshow"));
        starter.setDefaultDir(folder.path() + u'/');
        starter.Start();
        // PATH is restored right after Start, before any check can fail and end the case with PATH
        // still changed.
        qputenv("PATH", path);
        QVERIFY(starter.lastStartFailed());
        QTest::qWait(200);
        QVERIFY(!QFile::exists(note));
    }

    void laterStartForgetsTheEarlierOne() {
        QTemporaryDir folder;
        writeProgram(folder.filePath(QStringLiteral("typeshow")), folder.filePath(QStringLiteral("note")));
        TLMDStarter starter;
        starter.setCommand(QStringLiteral("typeshow"));
        starter.setDefaultDir(folder.path() + u'/');
        starter.Start();
        QVERIFY(starter.processId() > 0);
        TRY_VERIFY(!noteOf(folder.filePath(QStringLiteral("note"))).isEmpty());
        // With the script gone, the second Start must fail and reset processId to 0 rather than
        // keep the first process's id.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("typeshow"))));
        starter.Start();
        QVERIFY(starter.lastStartFailed());
        QCOMPARE(starter.processId(), 0);
    }

private:
    QString m_home;
};

QTEST_GUILESS_MAIN(TestStarter)
#include "tst_starter.moc"
