// Two designers at once, sharing the one temporary bitmap in the user's cache folder: this copy's
// Export BMP, Export PDF and Print must each give its own pattern while another copy, a second
// process of this program, renders its own pattern into the same file as fast as it can. The
// recording engine stands in for the engine and keeps the picture as it read it at placement.
#include "VPE_VCL.h"
#include "VPEngine.h"
#include "bmpreader.h"
#include "outputs/PictureFile.h"
#include "waitbudget.h"
#include "windowfixture.h"

#include "runtime/exceptions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char otherCopyOption[] = "--other-copy";

void *recorderLibrary() {
    return dlopen(VPEngine::LibraryName, RTLD_NOW | RTLD_NOLOAD);
}
template <typename Fn> Fn control(const char *name) {
    return reinterpret_cast<Fn>(dlsym(recorderLibrary(), name));
}

// The picture the engine read at the last placement.
QImage placedPicture() {
    std::int32_t size = 0;
    const char *data = control<const char *(*)(std::int32_t *)>("recorder_placed_picture")(&size);
    return QImage::fromData(QByteArray(data, size), "BMP").convertToFormat(QImage::Format_RGB32);
}

bool standardInputClosed() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0)
        return false;
    char c;
    return ::read(STDIN_FILENO, &c, 1) <= 0;
}

// The other copy: its own pattern through Export BMP and Print, over and over, until its standard
// input closes. It says "ready" once it has run both, and at the end how many rounds it ran; an
// error ends it with status 1.
int runOtherCopy() {
    if (!VPEngine::load())
        return 1;
    WindowFixture f;
    QTemporaryDir dir;
    f.ui().LMDEdit1->setText(QStringLiteral("BBBB"));
    f.ui().CheckBox3->setChecked(false);
    int rounds = 0;
    for (; !standardInputClosed(); ++rounds) {
        f.fileAnswers.push_back(dir.filePath(QStringLiteral("other")));
        f.answers.push_back(QMessageBox::Yes);
        const QString error = f.errorBoxOf([&] {
            f.ui().Button2->click();
            f.ui().Button1->click();
        });
        if (!error.isEmpty()) {
            std::fprintf(stderr, "the other copy failed: %s\n", qPrintable(error));
            return 1;
        }
        f.answers.clear();
        f.asked.clear();
        if (rounds == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
    std::printf("rounds %d\n", rounds);
    return 0;
}

} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(VPEngine::load()); }

    void eachCopyOutputsItsOwnPattern() {
        WindowFixture f;
        QTemporaryDir dir;
        f.ui().LMDEdit1->setText(QStringLiteral("AAAA"));
        f.ui().CheckBox3->setChecked(false);
        const QImage own = f.ui().LMDShapeControl1->RenderBitmap().convertToFormat(QImage::Format_RGB32);

        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(otherCopyOption)});
        QVERIFY(other.waitForStarted());
        QVERIFY2(other.waitForReadyRead(waitbudget::ms()) && other.readLine().trimmed() == "ready",
                 "the other copy did not start its outputs");

        QStringList wrong;
        for (int round = 0; round < 40; ++round) {
            const QString target = dir.filePath(QStringLiteral("own%1").arg(round));
            f.fileAnswers.push_back(target);
            f.ui().Button2->click();
            if (bmpreader::read(target + ".bmp") != own)
                wrong << QStringLiteral("Export BMP, round %1").arg(round);

            f.fileAnswers.push_back(target);
            f.ui().Button8->click();
            if (placedPicture() != own)
                wrong << QStringLiteral("Export PDF, round %1").arg(round);

            f.ui().Button1->click();
            if (placedPicture() != own)
                wrong << QStringLiteral("Print, round %1").arg(round);
        }

        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(waitbudget::ms()));
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.exitCode(), 0);
        // It went on writing while this copy ran, not just once before.
        const QByteArray report = other.readAll().trimmed();
        QVERIFY2(report.startsWith("rounds ") && report.mid(7).toInt() > 1, report.constData());
        qInfo("the other copy ran %d rounds", report.mid(7).toInt());
        QVERIFY2(wrong.isEmpty(), qPrintable("the other copy's pattern in: " + wrong.join(", ")));
        QVERIFY(f.asked.empty());
    }

    // A copy that keeps the temporary bitmap for seconds is taken to be hung: this copy's output ends
    // with the temporary bitmap's error, before any dialog or document. (Export PDF begins as Export
    // BMP does.)
    void aHungCopyEndsTheOutput_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Export BMP") << "bmp";
        QTest::newRow("Print") << "print";
    }
    void aHungCopyEndsTheOutput() {
        QFETCH(QString, command);
        WindowFixture f;
        QTemporaryDir dir;
        const QString bitmap = temporaryBitmapPath();
        const int held =
            ::open(QFile::encodeName(bitmap + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        f.fileAnswers.push_back(dir.filePath("own"));
        QPushButton *button = command == "bmp" ? f.ui().Button2 : f.ui().Button1;
        const QString error = f.errorBoxOf([&] { button->click(); });
        ::close(held);
        QCOMPARE(error, "Cannot create file " + bitmap + ".");
        QVERIFY(f.fileDialogs.empty());
        QVERIFY(!f.form().VPEngine1->isOpen());
        QVERIFY(f.ui().Image11->image().isNull());
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], otherCopyOption) == 0)
        return runOtherCopy();
    TestTwoCopies test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_copies.moc"
