#include "runtime/jpeg.h"
#include "runtime/picture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

QByteArray fixture(const char *name) {
    QFile f(QStringLiteral(KERFLINE_FRAME_FIXTURES "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// The fixtures are 16 x 16: red, green / blue, white quadrants of 8 x 8 pixels.
bool near(QRgb got, QRgb want, int tolerance = 12) {
    return qAbs(qRed(got) - qRed(want)) <= tolerance && qAbs(qGreen(got) - qGreen(want)) <= tolerance &&
           qAbs(qBlue(got) - qBlue(want)) <= tolerance;
}

// Rewrites the frame size in the first start-of-frame marker.
QByteArray withFrameSize(QByteArray data, int width, int height) {
    for (qsizetype i = 2; i + 9 < data.size(); ++i) {
        const auto marker = uchar(data[i + 1]);
        if (uchar(data[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            data[i + 5] = char(height >> 8);
            data[i + 6] = char(height & 0xFF);
            data[i + 7] = char(width >> 8);
            data[i + 8] = char(width & 0xFF);
            return data;
        }
    }
    qFatal("no start-of-frame marker");
}

} // namespace

class TestJpeg : public QObject {
    Q_OBJECT
private slots:
    void decodesColours_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("grey");
        QTest::newRow("baseline") << fixture("quadrants.jpg") << false;
        QTest::newRow("progressive") << fixture("progressive.jpg") << false;
        QTest::newRow("grey") << fixture("gray.jpg") << true;
    }
    void decodesColours() {
        QFETCH(QByteArray, data);
        QFETCH(bool, grey);
        QString error;
        const QImage img = runtime::decodeJpeg(data, &error);
        QVERIFY2(!img.isNull(), qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(img.size(), QSize(16, 16));
        QCOMPARE(img.format(), QImage::Format_RGB32);
        const QRgb want[4] = {qRgb(255, 0, 0), qRgb(0, 192, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        const QPoint at[4] = {{3, 3}, {12, 3}, {3, 12}, {12, 12}};
        for (int q = 0; q < 4; ++q) {
            QRgb w = want[q];
            if (grey) {
                // The fixture was turned grey with Rec. 709 luma weights.
                const int y = qRound(0.2126 * qRed(w) + 0.7152 * qGreen(w) + 0.0722 * qBlue(w));
                w = qRgb(y, y, y);
            }
            const QRgb got = img.pixel(at[q]);
            QVERIFY2(near(got, w), qPrintable(QStringLiteral("quadrant %1: got %2").arg(q).arg(got, 8, 16)));
        }
    }

    void rejectsBadData_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = fixture("quadrants.jpg");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a jpeg") << QByteArray("\x89PNG\r\n\x1a\n not really");
        QTest::newRow("header only") << good.left(20);
        QTest::newRow("truncated scan") << good.left(good.size() - 60);
        QTest::newRow("cmyk") << fixture("cmyk.jpg");
        QTest::newRow("absurd frame size") << withFrameSize(good, 60000, 60000);
    }
    void rejectsBadData() {
        QFETCH(QByteArray, data);
        QString error;
        const QImage img = runtime::decodeJpeg(data, &error);
        QVERIFY(img.isNull());
        QVERIFY(!error.isEmpty());
    }

    // A decoder that is left in a bad state by a failed stream would spoil the next picture.
    void goodAfterBad() {
        QVERIFY(runtime::decodeJpeg(fixture("quadrants.jpg").left(100)).isNull());
        QVERIFY(!runtime::decodeJpeg(fixture("quadrants.jpg")).isNull());
    }

    // The layout's pictures are read through the layer's decoder, which refuses a truncated file
    // that Qt's own reader would fill up with grey.
    void loaderUsesOwnDecoder() {
        const QString dir = QStringLiteral(KERFLINE_FRAME_FIXTURES);
        QCOMPARE(runtime::loadPicture(dir + "/quadrants.jpg").size(), QSize(16, 16));
        QTemporaryFile cut;
        QVERIFY(cut.open());
        cut.write(fixture("quadrants.jpg").chopped(60));
        cut.close();
        QVERIFY(runtime::loadPicture(cut.fileName()).isNull());
        QVERIFY(runtime::loadPicture(dir + "/missing.jpg").isNull());
        QVERIFY(runtime::loadPicture(QString()).isNull());
    }

    // The program's own pictures are decoded once and shared by every use; a file is read anew
    // each time, so a changed file gives its new picture.
    void resourcePicturesAreDecodedOnce() {
        const QImage first = runtime::loadPicture(QStringLiteral(":/fixtures/quadrants.jpg"));
        const QImage again = runtime::loadPicture(QStringLiteral(":/fixtures/quadrants.jpg"));
        QCOMPARE(first.size(), QSize(16, 16));
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QVERIFY(runtime::loadPicture(QStringLiteral(":/fixtures/gray.jpg")).cacheKey() != first.cacheKey());
        QVERIFY(runtime::loadPicture(QStringLiteral(":/fixtures/missing.jpg")).isNull());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.jpg"));
        for (const char *name : {"quadrants.jpg", "gray.jpg"}) {
            QFile::remove(path);
            QVERIFY(QFile::copy(QStringLiteral(KERFLINE_FRAME_FIXTURES "/") + name, path));
            const QImage expected = runtime::decodeJpeg(fixture(name));
            QCOMPARE(runtime::loadPicture(path), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_jpeg.moc"
