/*
 * Tests SaveToBitmapFile on the pattern display. It checks the header fields and size of the
 * written 24-bit BMP at several sizes, and that the pixels match RenderBitmap. It also checks that
 * a larger existing file is overwritten, and that an uncreatable file throws EFCreateError with
 * the folder and rendering unchanged. A last test shows rendering does not depend on what is on
 * screen. Saved files go to one temporary folder kept for the whole run.
 */
#include "patternfixture.h"

#include "runtime/application.h"
#include "runtime/exceptions.h"
#include "waitbudget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <unistd.h>

namespace {

// Little-endian readers for header fields at a byte offset; the offset plus the field's size must
// lie within the array.
quint32 u32(const QByteArray &b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray &b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    // An unreadable file gives an empty array, which then fails the header checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The display rendered into a Windows BMP file.
class TestBitmapFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void headerAndPixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("designed 960x144") << 960 << 144;
        QTest::newRow("smallest 96x47") << 96 << 47;
        QTest::newRow("largest 960x289") << 960 << 289;
        QTest::newRow("odd width 97x50, padded rows") << 97 << 50;
    }
    void headerAndPixels() {
        QFETCH(int, width);
        QFETCH(int, height);
        TLMDShapeControl display;
        designPattern(display);
        display.setWidth(width);
        display.setHeight(height);
        display.setRoundPercent(30);
        const QString path = m_dir.filePath(QStringLiteral("xyz.bmp"));
        display.SaveToBitmapFile(path);

        const QByteArray bytes = readAll(path);
        // Rows are padded to four bytes: width 97 takes 291 bytes, padded to 292.
        const int stride = (width * 3 + 3) / 4 * 4;
        QVERIFY(bytes.startsWith("BM"));
        // Offsets as the BMP layout places them: file size at 2, pixel-data offset at 10, info
        // header size at 14, width at 18 and height at 22. Planes are at 26, bits per pixel at 28,
        // compression (none) at 30, image size at 34, and horizontal and vertical resolution at 38
        // and 42.
        QCOMPARE(u32(bytes, 2), quint32(bytes.size()));
        QCOMPARE(u32(bytes, 10), 54u);
        QCOMPARE(u32(bytes, 14), 40u);
        QCOMPARE(qint32(u32(bytes, 18)), width);
        QCOMPARE(qint32(u32(bytes, 22)), height);
        QCOMPARE(u16(bytes, 26), quint16(1));
        QCOMPARE(u16(bytes, 28), quint16(24));
        QCOMPARE(u32(bytes, 30), 0u);
        QCOMPARE(u32(bytes, 34), quint32(stride * height));
        QCOMPARE(u32(bytes, 38), 3780u);
        QCOMPARE(u32(bytes, 42), 3780u);
        // Nothing follows the pixel rows.
        QCOMPARE(bytes.size(), 54 + stride * height);

        // Bottom-up rows: the file's first row is the picture's last.
        const QImage rendered = display.RenderBitmap();
        QImage read;
        QVERIFY(read.loadFromData(bytes, "BMP"));
        // Decoding the file and comparing it with RenderBitmap checks both the row order and the
        // colours.
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), rendered);
    }

    void existingFileIsOverwritten() {
        const QString path = m_dir.filePath(QStringLiteral("old.bmp"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // A million-byte file shows that the save truncates the file rather than writing over
            // its start.
            old.write(QByteArray(1'000'000, 'x'));
        }
        TLMDShapeControl display;
        designPattern(display);
        display.setWidth(96);
        display.setHeight(47);
        display.SaveToBitmapFile(path);
        const QByteArray bytes = readAll(path);
        // 96 pixels times 3 bytes is 288, already a multiple of four.
        QCOMPARE(bytes.size(), 54 + 288 * 47);
        QVERIFY(bytes.startsWith("BM"));
    }

    void cannotCreate_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("a folder of that name") << "folder";
        QTest::newRow("read-only file") << "readonly";
        QTest::newRow("no right to write in the folder") << "lockedfolder";
    }
    void cannotCreate() {
        QFETCH(QString, kind);
        // Root passes permission checks, so these two cases would not fail.
        if ((kind == "readonly" || kind == "lockedfolder") && geteuid() == 0)
            QSKIP("file rights do not hold for root");
        QTemporaryDir dir;
        QString path;
        if (kind == "missing") {
            path = dir.filePath(QStringLiteral("nowhere/xyz.bmp"));
        } else if (kind == "folder") {
            path = dir.filePath(QStringLiteral("xyz.bmp"));
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("xyz.bmp")));
        } else if (kind == "readonly") {
            path = dir.filePath(QStringLiteral("xyz.bmp"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner));
        } else {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
            path = dir.filePath(QStringLiteral("locked/xyz.bmp"));
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                          QFile::ReadOwner | QFile::ExeOwner));
        }
        // Listed before the save, so the check can show that no file or partial file was left
        // behind.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        TLMDShapeControl display;
        designPattern(display);
        const QImage unchanged = display.RenderBitmap();
        QString message;
        try {
            display.SaveToBitmapFile(path);
        } catch (const runtime::EFCreateError &error) {
            message = error.message();
        }
        QCOMPARE(message, QStringLiteral("Cannot create file ") + path);
        // Nothing left behind, nothing changed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        if (kind == "readonly")
            QCOMPARE(readAll(path), QByteArray("keep"));
        // Write rights are restored so the temporary folder can be removed; the locked folder must
        // still be empty.
        if (kind == "lockedfolder") {
            QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QVERIFY(QDir(dir.filePath(QStringLiteral("locked"))).isEmpty());
        }
        // A failed save leaves the rendering unchanged.
        QCOMPARE(display.RenderBitmap(), unchanged);
    }

    void renderingDoesNotReadTheScreen() {
        // A display that was never shown renders the same as one on the screen behind another window.
        QWidget panel;
        auto *shown = new TLMDShapeControl(&panel);
        designPattern(*shown);
        panel.show();
        QVERIFY(waitbudget::windowExposed(&panel));
        // A second window over the first: a rendering taken from the screen would show this window
        // instead.
        QWidget cover;
        cover.setGeometry(panel.geometry());
        cover.show();
        TLMDShapeControl hidden;
        designPattern(hidden);
        QCOMPARE(shown->RenderBitmap(), hidden.RenderBitmap());
    }

private:
    // Shared by the tests that save files; initTestCase checks it was created.
    QTemporaryDir m_dir;
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestBitmapFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bitmapfile.moc"
