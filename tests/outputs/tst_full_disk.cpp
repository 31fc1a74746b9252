// Every file the designer writes, on a real full file system: Save As, Export BMP and Export PDF over
// an old file, and the temporary bitmap in a full cache folder. Each failure is reported, naming the
// file and the system's reason, the old file stays whole and the caption as it was. The real print
// engine writes the PDF.
#include "VPE_VCL.h"
#include "VPEngine.h"
#include "filecontent.h"
#include "outputs/PictureFile.h"
#include "smallfs.h"
#include "windowfixture.h"

#include "runtime/exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

const QString designedCaption = QStringLiteral("Marlwick Kerfline V1.7");

using filetest::entries;
using filetest::fileContent;
using filetest::writeFile;

// The system's wording of an error number, as the error box shows it.
QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<smallfs::Tmpfs> disk;

    void setBlank(int w, int h) {
        f->ui().ScrollBar2->setValue(w);
        f->ui().ScrollBar3->setValue(h);
    }

private slots:
    void initTestCase() { QVERIFY(VPEngine::load()); }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        f = std::make_unique<WindowFixture>();
    }
    void cleanup() {
        disk.reset();
        f.reset();
        dir.reset();
    }

    // The chosen file on a full disk, answered Yes to the overwrite question: beside it, where the
    // writers' temporary file finds no room, and in a folder that takes no new files, where the file
    // is written in place and outgrows its old size.
    void overwriteOnAFullDisk_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        const QString noSpace = QStringLiteral("Cannot write file %1: ") + reason(ENOSPC);
        QTest::newRow("Save As") << "save" << 960 << 144 << false << "old.sten"
                                 << "I/O error 28";
        QTest::newRow("Export BMP 96 x 47") << "bmp" << 96 << 47 << false << "old.bmp" << noSpace;
        QTest::newRow("Export BMP 960 x 144") << "bmp" << 960 << 144 << false << "old.bmp" << noSpace;
        QTest::newRow("Export PDF") << "pdf" << 96 << 47 << false << "old.pdf" << noSpace;
        QTest::newRow("Export BMP in place") << "bmp" << 96 << 47 << true << "old.bmp" << noSpace;
        QTest::newRow("Export PDF in place") << "pdf" << 960 << 144 << true << "old.pdf" << noSpace;
    }
    void overwriteOnAFullDisk() {
        QFETCH(QString, command);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, inPlace);
        QFETCH(QString, file);
        QFETCH(QString, error);
        disk = std::make_unique<smallfs::Tmpfs>(dir->filePath("disk"), 1 << 20);
        if (!disk->mounted())
            QSKIP(qPrintable(disk->error()));
        const QString folder = inPlace ? disk->path() + QStringLiteral("/f") : disk->path();
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + u'/' + file;
        const QByteArray old(3000, 'o');
        QVERIFY(writeFile(target, old));
        QVERIFY(smallfs::fill(disk->path()));
        setBlank(w, h);

        f->fileAnswers.push_back(target);
        f->answers.push_back(QMessageBox::Yes);
        QPushButton *button = command == "save"  ? f->ui().Button9
                              : command == "bmp" ? f->ui().Button2
                                                 : f->ui().Button8;
        QString message;
        {
            std::optional<smallfs::NoNewFiles> noNewFiles;
            if (inPlace && !noNewFiles.emplace(folder).done())
                QSKIP("this file system cannot refuse new files");
            message = f->errorBoxOf([&] { button->click(); });
        }

        QCOMPARE(message,
                 runtime::Application::errorBoxText(error.contains("%1") ? error.arg(target) : error));
        QCOMPARE(f->asked.size(), size_t(1)); // the overwrite question, no "not saved" notice
        QCOMPARE(fileContent(target), old);
        QCOMPARE(entries(folder), inPlace ? QStringList{file} : (QStringList{"filler", file}));
        QCOMPARE(f->form().windowTitle(), designedCaption);
    }

    // A full cache folder: the temporary bitmap's write error ends the output before any dialog or
    // engine document, and the output image and the caption stay as they were.
    void fullCacheFolder_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("strip");
        for (const char *command : {"print", "bmp", "pdf"}) {
            QTest::addRow("%s 96 x 47", command) << command << 96 << 47 << false;
            QTest::addRow("%s 960 x 144", command) << command << 960 << 144 << false;
            QTest::addRow("%s 96 x 47, base strip", command) << command << 96 << 47 << true;
        }
    }
    void fullCacheFolder() {
        QFETCH(QString, command);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, strip);
        const QString cache = QFileInfo(temporaryBitmapPath()).absolutePath();
        disk = std::make_unique<smallfs::Tmpfs>(cache, 1 << 20);
        if (!disk->mounted())
            QSKIP(qPrintable(disk->error()));
        QVERIFY(smallfs::fill(cache));
        setBlank(w, h);
        f->ui().CheckBox3->setChecked(strip);
        const QImage heldBefore = f->ui().Image11->image();

        f->fileAnswers.push_back(dir->filePath("out"));
        QPushButton *button = command == "print" ? f->ui().Button1
                              : command == "bmp" ? f->ui().Button2
                                                 : f->ui().Button8;
        const QString message = f->errorBoxOf([&] { button->click(); });

        // The file named is the one on the full disk, not the target on another.
        QCOMPARE(message,
                 QStringLiteral("Cannot write file %1: %2.").arg(temporaryBitmapPath(), reason(ENOSPC)));
        QVERIFY(f->fileDialogs.empty());
        QVERIFY(f->form().VPEngine1->engineWindow() == nullptr); // no document was opened
        QCOMPARE(f->ui().Image11->image(), heldBefore);
        QCOMPARE(f->form().windowTitle(), designedCaption);
        QVERIFY(entries(dir->path()).isEmpty());
        QCOMPARE(entries(cache), (QStringList{"filler", "xyz.bmp.lock"}));
    }
};

int main(int argc, char **argv) {
    smallfs::enterPrivateMountNamespace();
    runtime::Application app(argc, argv);
    TestFullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_full_disk.moc"
