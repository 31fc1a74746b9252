// The folder Save As and Open start in, with real folders and real permission bits.

#include "runtime/startfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Which of the three folders a row expects runtime::startingFolder to return.
enum class Expected { Program, Documents, Home };

// Keeps read and search bits for everyone but clears every write bit, so nothing can be created
// inside the folder.
void makeReadOnly(const QString &folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
}

// Gives the owner full access again, so QTemporaryDir can remove the tree afterwards.
void makeWritable(const QString &folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestStartFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void chooses_data() {
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<bool>("documentsExists");
        QTest::addColumn<bool>("homeWritable");
        QTest::addColumn<Expected>("expected");
        // With the program folder writable it wins and Documents must stay uncreated. With it
        // read-only, Documents wins and is made if missing. Home comes back only when Documents is
        // absent and home is read-only as well.
        QTest::newRow("a build tree") << true << false << true << Expected::Program;
        QTest::newRow("installed, no documents folder yet") << false << false << true << Expected::Documents;
        QTest::newRow("installed, documents folder there") << false << true << false << Expected::Documents;
        QTest::newRow("installed, no documents folder to be had")
            << false << false << false << Expected::Home;
    }
    void chooses() {
        QFETCH(bool, programWritable);
        QFETCH(bool, documentsExists);
        QFETCH(bool, homeWritable);
        QFETCH(Expected, expected);
        // Root ignores permission bits, so a row that needs a read-only folder would pass for the
        // wrong reason. The build-tree row needs none and still runs.
        if (::geteuid() == 0 && !(programWritable && homeWritable))
            QSKIP("root writes in any folder; the ctest runs this once more as an ordinary user");

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString program = root.filePath("lib/kerfline");
        const QString home = root.filePath("home");
        const QString documents = home + "/Documents";
        QVERIFY(QDir().mkpath(program));
        QVERIFY(QDir().mkpath(home));
        if (documentsExists)
            QVERIFY(QDir().mkpath(documents));
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        // Proves the documents location follows HOME, so the rows really steer where
        // startingFolder looks.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
        if (!programWritable)
            makeReadOnly(program);
        if (!homeWritable)
            makeReadOnly(home);

        const QString chosen = runtime::startingFolder(program);

        // Permissions and HOME are restored before any check, because a failing QCOMPARE returns
        // at once and would leave read-only folders and a changed HOME behind.
        makeWritable(program);
        makeWritable(home);
        qputenv("HOME", oldHome);
        switch (expected) {
        case Expected::Program:
            QCOMPARE(chosen, program);
            QVERIFY(!QFileInfo::exists(documents));
            break;
        case Expected::Documents:
            QCOMPARE(chosen, documents);
            // In the row without a Documents folder, this proves startingFolder created it.
            QVERIFY(QFileInfo(documents).isDir());
            break;
        case Expected::Home:
            QCOMPARE(chosen, home);
            break;
        }
    }
};

QTEST_GUILESS_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
