// The two file writers of the run time, the ".sten" writer and the BMP writer (durable, and as a
// scratch file that is not synced), on a real full file system and in a folder that takes no new
// files: one rule for all, every failure reported, and the old file kept whole wherever the system
// lets it be kept.
#include "filecontent.h"
#include "smallfs.h"

#include "runtime/bmpfile.h"
#include "runtime/exceptions.h"
#include "runtime/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

enum class Writer { Stencil, Bitmap, ScratchBitmap };

const Writer writers[] = {Writer::Stencil, Writer::Bitmap, Writer::ScratchBitmap};

const char *nameOf(Writer writer) {
    return writer == Writer::Stencil ? ".sten" : writer == Writer::Bitmap ? "BMP" : "scratch BMP";
}

// Runs the writer and returns the message it raised ("" when none).
QString write(Writer writer, const QString &path, const QByteArray &bytes) {
    try {
        if (writer == Writer::Stencil)
            runtime::saveFileAtomically(path, bytes);
        else
            runtime::writeBmpBytes(
                bytes, path, writer == Writer::Bitmap ? runtime::Keep::Durable : runtime::Keep::Scratch);
    } catch (const runtime::Exception &e) {
        return e.message();
    }
    return {};
}

// The system's wording of an error number.
QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The BMP writer's message for a write that ran out of room, for the file at path.
QString noSpaceForBmp() {
    return QStringLiteral("Cannot write file %1: ") + reason(ENOSPC);
}

// What the writer raises for a full disk.
QString fullDiskError(Writer writer) {
    return writer == Writer::Stencil ? QStringLiteral("I/O error 28") : noSpaceForBmp();
}

using filetest::entries;
using filetest::fileContent;
using filetest::writeFile;

// The expected message with the file's path put in, where it names one.
QString withPath(const QString &message, const QString &path) {
    return message.contains(QStringLiteral("%1")) ? message.arg(path) : message;
}

// Content that differs at every position from the old file's, so a mix of the two shows.
QByteArray newContent(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<smallfs::Tmpfs> disk;

    // A small file system of its own, or a skip saying why there is none.
    bool mountSmallDisk(qint64 bytes) {
        disk = std::make_unique<smallfs::Tmpfs>(dir->filePath("disk"), bytes);
        return disk->mounted();
    }

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() {
        disk.reset();
        dir.reset();
    }

    // An old file, longer or shorter, is replaced whole, and nothing is left beside it.
    void replacesTheOldFile_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        for (const Writer writer : writers) {
            QTest::addRow("%s, shorter", nameOf(writer)) << int(writer) << 20000 << 300;
            QTest::addRow("%s, longer", nameOf(writer)) << int(writer) << 300 << 20000;
            QTest::addRow("%s, new file", nameOf(writer)) << int(writer) << -1 << 300;
        }
    }
    void replacesTheOldFile() {
        QFETCH(int, writer);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        const QString path = dir->filePath("a.file");
        if (oldSize >= 0)
            QVERIFY(writeFile(path, QByteArray(oldSize, 'o')));
        QCOMPARE(write(Writer(writer), path, newContent(newSize)), QString());
        QCOMPARE(fileContent(path), newContent(newSize));
        QCOMPARE(entries(dir->path()), QStringList{"a.file"});
    }

    // A full disk: every size is refused, below Qt's 16 KiB write buffer as well as above it, and the
    // old file stays whole with nothing left beside it.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("error");
        for (const int size : {5, 13590, 16384, 415000})
            for (const Writer writer : writers)
                QTest::addRow("%s, %d bytes", nameOf(writer), size)
                    << int(writer) << size << fullDiskError(writer);
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(int, writer);
        QFETCH(int, size);
        QFETCH(QString, error);
        if (!mountSmallDisk(1 << 20))
            QSKIP(qPrintable(disk->error()));
        const QString path = disk->path() + "/old.file";
        const QByteArray old(3000, 'o');
        QVERIFY(writeFile(path, old));
        QVERIFY(smallfs::fill(disk->path()));

        QCOMPARE(write(Writer(writer), path, newContent(size)), withPath(error, path));
        QCOMPARE(fileContent(path), old);
        QCOMPARE(entries(disk->path()), (QStringList{"filler", "old.file"}));
    }

    // A new file on a full disk is not left behind half made.
    void fullDiskLeavesNoNewFile_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("error");
        for (const Writer writer : writers)
            QTest::newRow(nameOf(writer)) << int(writer) << fullDiskError(writer);
    }
    void fullDiskLeavesNoNewFile() {
        QFETCH(int, writer);
        QFETCH(QString, error);
        if (!mountSmallDisk(1 << 20))
            QSKIP(qPrintable(disk->error()));
        QVERIFY(smallfs::fill(disk->path()));
        const QString path = disk->path() + "/new.file";
        QCOMPARE(write(Writer(writer), path, newContent(100)), withPath(error, path));
        QCOMPARE(entries(disk->path()), QStringList{"filler"});
    }

    // Where no temporary file can go beside the target, both writers write a writable file in place,
    // longer or shorter than before; a new file there is refused by both.
    void folderTakingNoNewFiles_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("error");
        for (const Writer writer : writers) {
            const char *name = nameOf(writer);
            QTest::addRow("%s, shorter", name) << int(writer) << 20000 << 300 << true << QString();
            QTest::addRow("%s, longer", name) << int(writer) << 300 << 20000 << true << QString();
            QTest::addRow("%s, new file", name)
                << int(writer) << 0 << 300 << false
                << (writer == Writer::Stencil ? QStringLiteral("File access denied")
                                              : QStringLiteral("Cannot create file "));
        }
    }
    void folderTakingNoNewFiles() {
        QFETCH(int, writer);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(bool, exists);
        QFETCH(QString, error);
        // Root needs a folder it can make immutable: a tmpfs when there is one.
        QString folder = dir->filePath("f");
        if (::geteuid() == 0 && mountSmallDisk(1 << 20))
            folder = disk->path() + "/f";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/a.file";
        const QByteArray old(oldSize, 'o');
        if (exists)
            QVERIFY(writeFile(path, old));
        QString message;
        {
            smallfs::NoNewFiles noNewFiles(folder);
            if (!noNewFiles.done())
                QSKIP("this file system cannot refuse new files to root");
            message = write(Writer(writer), path, newContent(newSize));
        }
        if (error.endsWith(' '))
            error += path;
        QCOMPARE(message, error);
        if (exists)
            QCOMPARE(fileContent(path), newContent(newSize));
        QCOMPARE(entries(folder), exists ? QStringList{"a.file"} : QStringList{});
    }

    // The one case that is not atomic, on a full disk: the write that cannot be finished is reported
    // and the old bytes are put back.
    void inPlaceOnAFullDiskPutsTheOldBytesBack_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("error");
        for (const Writer writer : writers)
            QTest::newRow(nameOf(writer)) << int(writer) << fullDiskError(writer);
    }
    void inPlaceOnAFullDiskPutsTheOldBytesBack() {
        QFETCH(int, writer);
        QFETCH(QString, error);
        if (!mountSmallDisk(1 << 20))
            QSKIP(qPrintable(disk->error()));
        const QString folder = disk->path() + "/f";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/a.file";
        const QByteArray old(5000, 'o');
        QVERIFY(writeFile(path, old));
        QVERIFY(smallfs::fill(disk->path()));
        QString message;
        {
            smallfs::NoNewFiles noNewFiles(folder);
            if (!noNewFiles.done())
                QSKIP("this file system cannot refuse new files");
            message = write(Writer(writer), path, newContent(200000));
        }
        QCOMPARE(message, withPath(error, path));
        QCOMPARE(fileContent(path), old);
    }
};

int main(int argc, char **argv) {
    smallfs::enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestSaveFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefile.moc"
