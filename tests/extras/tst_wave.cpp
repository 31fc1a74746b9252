/*
 * Checks the WAVE data that TLMDWaveComp stores, the wave::parseWave header reader, the OS error
 * text, and that Play does nothing with no sound server. The stored sound is read field by field
 * against a 44-byte PCM header, and its samples are scanned for level and fade-out. Altered copies
 * go to both parseWave and setWave, which must refuse the same files and keep the previous sound.
 */
#include "TLMDWaveComp.h"
#include "oserror.h"
#include "pulseserver.h"
#include "wavefile.h"

#include "runtime/exceptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

quint16 field16(const QByteArray &file, int at) {
    return qFromLittleEndian<quint16>(file.constData() + at);
}
quint32 field32(const QByteArray &file, int at) {
    return qFromLittleEndian<quint32>(file.constData() + at);
}

// The array is taken by value, so each data row gets its own altered copy and the stored sound is
// left unchanged.
QByteArray withBytes(QByteArray file, int at, QByteArrayView bytes) {
    file.replace(at, bytes.size(), bytes.toByteArray());
    return file;
}

QByteArray le32(quint32 v) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

} // namespace

// The stored sound, the WAVE header reader and playing without an audio output.
class TestWave : public QObject {
    Q_OBJECT
private slots:
    void storedSoundHeader_data() {
        QTest::addColumn<int>("offset");
        // Width is a byte count for the four-letter tags (4) but a bit width for numbers (16 or
        // 32).
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("RIFF") << 0 << 4 << QVariant(QByteArray("RIFF"));
        // The RIFF size counts everything after its own 8 bytes: 335204 - 8 = 335196. The data
        // size is 335204 - 44 = 335160. At 22050 two-byte samples a second, that makes 44100 bytes
        // a second.
        QTest::newRow("chunk size") << 4 << 32 << QVariant(335196u);
        QTest::newRow("WAVE") << 8 << 4 << QVariant(QByteArray("WAVE"));
        QTest::newRow("fmt ") << 12 << 4 << QVariant(QByteArray("fmt "));
        QTest::newRow("fmt size") << 16 << 32 << QVariant(16u);
        QTest::newRow("PCM") << 20 << 16 << QVariant(1u);
        QTest::newRow("mono") << 22 << 16 << QVariant(1u);
        QTest::newRow("22,050 Hz") << 24 << 32 << QVariant(22050u);
        QTest::newRow("bytes per second") << 28 << 32 << QVariant(44100u);
        QTest::newRow("block align") << 32 << 16 << QVariant(2u);
        QTest::newRow("16 bit") << 34 << 16 << QVariant(16u);
        QTest::newRow("data") << 36 << 4 << QVariant(QByteArray("data"));
        QTest::newRow("data size") << 40 << 32 << QVariant(335160u);
    }
    void storedSoundHeader() {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(QVariant, expected);
        const QByteArray file = TLMDWaveComp::storedSound();
        QCOMPARE(file.size(), 335204);
        if (width == 4)
            QCOMPARE(file.mid(offset, 4), expected.toByteArray());
        else if (width == 16)
            QCOMPARE(uint(field16(file, offset)), expected.toUInt());
        else
            QCOMPARE(uint(field32(file, offset)), expected.toUInt());
    }

    void storedSoundIsASoundThatFadesOut() {
        const QByteArray file = TLMDWaveComp::storedSound();
        // Samples start right after the 44-byte header and take 2 bytes each, so count is (335204
        // - 44) / 2 = 167580.
        const auto *samples = reinterpret_cast<const qint16 *>(file.constData() + 44);
        const int count = (file.size() - 44) / 2;
        int loudest = 0;
        for (int i = 0; i < count; ++i)
            loudest = std::max(loudest, std::abs(int(qFromLittleEndian(samples[i]))));
        // Audible but not harsh, and never clipped.
        QVERIFY(loudest > 8000);
        // At 22050 samples a second, the tenth of a second checked below is the last 2205 samples.
        QVERIFY(loudest < 32000);
        // The last tenth of a second is all but silent, so the end does not click.
        for (int i = count - 2205; i < count; ++i)
            QVERIFY(std::abs(int(qFromLittleEndian(samples[i]))) < 64);
    }

    void componentHoldsTheStoredSound() {
        TLMDWaveComp component;
        QCOMPARE(component.Wave(), TLMDWaveComp::storedSound());
    }

    void headerReader_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("accepted");
        const QByteArray good = TLMDWaveComp::storedSound();
        QTest::newRow("stored sound") << good << true;
        QTest::newRow("no RIFF") << withBytes(good, 0, "RIFX") << false;
        QTest::newRow("no WAVE") << withBytes(good, 8, "AVI ") << false;
        QTest::newRow("no fmt") << withBytes(good, 12, "fmx ") << false;
        // The format chunk is declared as 14 bytes, fewer than the 16 that the PCM fields checked
        // above occupy.
        QTest::newRow("format chunk too small") << withBytes(good, 16, le32(14)) << false;
        QTest::newRow("no data chunk") << withBytes(good, 36, "dat_") << false;
        QTest::newRow("cut inside the header") << good.left(30) << false;
        QTest::newRow("too short for RIFF") << QByteArray("RIFF") << false;
        // An extra chunk before the samples is skipped, padding included.
        QByteArray listed = good;
        // The inserted chunk is 8 header bytes, 3 content bytes and 1 pad byte to make its length
        // even. This moves the data chunk from 36 to 48.
        listed.insert(36, QByteArray("LIST") + le32(3) + QByteArray("abc\0", 4));
        QTest::newRow("odd-sized chunk before data") << listed << true;
    }
    void headerReader() {
        QFETCH(QByteArray, file);
        QFETCH(bool, accepted);
        const std::optional<wave::WaveInfo> info = wave::parseWave(file);
        QCOMPARE(info.has_value(), accepted);
        TLMDWaveComp component;
        if (accepted) {
            QCOMPARE(info->dataSize, 335160);
            // dataOffset is 44 for the stored sound and 48 with the extra chunk; either way it
            // must point at the same first samples.
            QCOMPARE(file.mid(info->dataOffset, 16), TLMDWaveComp::storedSound().mid(44, 16));
            component.setWave(file);
            QCOMPARE(component.Wave(), file);
        } else {
            QVERIFY_THROWS_EXCEPTION(runtime::Exception, component.setWave(file));
            // A refused file leaves the sound the component held.
            QCOMPARE(component.Wave(), TLMDWaveComp::storedSound());
        }
    }

    void dataChunkLongerThanTheFile() {
        // 1044 bytes keep the header plus 1000 sample bytes while the header still declares
        // 335160, so the reader must cap the size at what the file holds.
        const QByteArray file = TLMDWaveComp::storedSound().left(1044);
        const std::optional<wave::WaveInfo> info = wave::parseWave(file);
        QVERIFY(info);
        QCOMPARE(info->dataSize, 1000);
    }

    void osErrorText_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("with code") << 5 << "Access is denied"
                                   << "System Error.  Code: 5.\r\nAccess is denied";
        // Code 0 gives a fixed text and ignores the message. A non-zero code is shown with the
        // message after a CRLF.
        QTest::newRow("no code") << 0 << "ignored"
                                 << "A call to an OS function failed";
    }
    void osErrorText() {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(wave::osErrorMessage(code, message), text);
    }

    void playWithoutOutputDoesNothing() {
        // The fixture: this process sees no sound server at all.
        QVERIFY(!PulseServer::answersHere());
        TLMDWaveComp component;
        component.Play();
        QVERIFY(!component.isPlaying());
        component.Play();
        QVERIFY(!component.isPlaying());
    }

    void playWithoutSoundDoesNothing() {
        TLMDWaveComp component;
        // An empty sound is accepted, unlike the four-byte "RIFF" row above, and Play then starts
        // nothing.
        component.setWave({});
        QVERIFY(component.Wave().isEmpty());
        component.Play();
        QVERIFY(!component.isPlaying());
    }
};

int main(int argc, char **argv) {
    // No audio output: point the sound client at a server that is not there.
    QTemporaryDir nowhere;
    // Both variables point into an empty temporary folder, so neither the named socket nor
    // anything under the runtime folder exists.
    qputenv("PULSE_SERVER", QByteArray("unix:") + nowhere.filePath("none").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", nowhere.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    TestWave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wave.moc"
