/*
 * Tests the run time's text-file layer through Qt Test's data-driven slots, where each `name_data`
 * slot fills rows that the slot of the same name fetches and checks. The tests cover these areas:
 * how integers and text lines are read from bytes and files, what the writer emits, how 8-bit text
 * is decoded, and how system errors map to numbered messages. They also cover size limits on open
 * and growing files, and how saving replaces, refuses or leaves files. The anonymous-namespace
 * helpers write and read fixture files, starve the process of file handles, and look up a reader's
 * file offset in `/proc`, so several cases assume Linux.
 */
#include "runtime/ioerror.h"
#include "runtime/savefile.h"
#include "runtime/text8.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using runtime::EInOutError;
using runtime::TextFileReader;

namespace {

// Gives an empty array when the file cannot be opened, so a file that was never created compares
// equal to `QByteArray()`; `saveKeepsReadOnlyFile` relies on this for its read-only-folder row.
QByteArray fileContent(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Succeeds only when the open works and the write reports every byte; a short write counts as
// failure.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Permission bits mean nothing to root, so those cases only run for an ordinary user.
bool permissionsApply() {
    // An effective user id of 0 is root, which the kernel lets bypass read and write permission
    // bits.
    return ::geteuid() != 0;
}

// Lowers the open-file limit and uses up every handle left, for as long as it lives.
class HandlesExhausted {
public:
    // Does nothing, leaving `lowered()` false, if the limits cannot be read or the hard maximum is
    // under 64, since the soft limit cannot be raised above it.
    HandlesExhausted() {
        if (::getrlimit(RLIMIT_NOFILE, &m_old) != 0 || m_old.rlim_max < 64)
            return;
        // Only the soft limit drops to 64; the hard maximum is copied unchanged, so the destructor
        // can raise it back.
        rlimit low = m_old;
        low.rlim_cur = 64;
        if (::setrlimit(RLIMIT_NOFILE, &low) != 0)
            return;
        // Set before any handle is opened, so the destructor restores the limit even if the loop
        // opens nothing.
        m_lowered = true;
        // Keeps opening `/dev/null` until `open` fails, normally with `EMFILE`, at which point no
        // descriptor number is free; `O_CLOEXEC` keeps these handles out of any child process.
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            m_fds.push_back(fd);
        }
    }
    // Closes every held handle, then restores the saved limit only if the constructor changed it.
    ~HandlesExhausted() {
        for (int fd : m_fds)
            ::close(fd);
        if (m_lowered)
            ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    bool lowered() const { return m_lowered; }
    // Copying is deleted so two objects can never close the same descriptors or restore the limit
    // twice.
    HandlesExhausted(const HandlesExhausted &) = delete;
    HandlesExhausted &operator=(const HandlesExhausted &) = delete;

private:
    // Limits as they were before the constructor, put back by the destructor.
    rlimit m_old{};
    bool m_lowered = false;
    // Every descriptor opened to fill the table, each closed exactly once in the destructor.
    std::vector<int> m_fds;
};

// How far the process has read in path, from the system's record of the descriptor open on it.
qint64 readPosition(const QString &path) {
    // Descriptor links in `/proc` point at resolved absolute paths, so the target is canonicalised
    // to match them.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QString &fd :
         QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(QStringLiteral("/proc/self/fd/") + fd).symLinkTarget() != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            return -1;
        // Returns the offset from the first descriptor that matches; `sizeLimit` expects 0 right
        // after opening and `fileGrowingPastTheLimit` expects 101.
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("pos:"))
                return line.mid(4).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

// The run time's text-file layer: Read/Readln rules, 8-bit text, error codes, atomic saving.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    // The `value` column is only checked when `bad` is false; every bad row must raise error 106.
    void readInteger_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("value"); // the value read, when no error is expected
        QTest::addColumn<bool>("bad");
        QTest::newRow("plain") << QByteArray("80") << 80 << false;
        QTest::newRow("negative") << QByteArray("-25") << -25 << false;
        QTest::newRow("plus sign") << QByteArray("+7") << 7 << false;
        QTest::newRow("leading zeros") << QByteArray("007") << 7 << false;
        QTest::newRow("minus zero") << QByteArray("-0") << 0 << false;
        QTest::newRow("largest") << QByteArray("2147483647") << 2147483647 << false;
        QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1) << false;
        // 2147483648 is one past the largest 32-bit int, so the decimal reader rejects it instead
        // of wrapping.
        QTest::newRow("one over") << QByteArray("2147483648") << 0 << true;
        QTest::newRow("one under") << QByteArray("-2147483649") << 0 << true;
        QTest::newRow("huge decimal") << QByteArray("99999999999999999999") << 0 << true;
        QTest::newRow("dollar hex") << QByteArray("$1F") << 31 << false;
        QTest::newRow("x hex") << QByteArray("x1f") << 31 << false;
        QTest::newRow("X hex") << QByteArray("X1F") << 31 << false;
        QTest::newRow("0x hex") << QByteArray("0x1F") << 31 << false;
        QTest::newRow("0X hex mixed case") << QByteArray("0XaB") << 171 << false;
        // Hex is taken as a 32-bit pattern, so eight F digits give -1 and 0x80000000 gives the
        // smallest int; a ninth significant digit, as in `$100000000`, is an error.
        QTest::newRow("hex all ones") << QByteArray("$FFFFFFFF") << -1 << false;
        QTest::newRow("hex sign bit") << QByteArray("0x80000000") << int(-2147483647 - 1) << false;
        // Leading zeros do not count against the 32 bits; this 17-character token still reads as
        // 10.
        QTest::newRow("hex leading zeros") << QByteArray("$000000000000000A") << 10 << false;
        QTest::newRow("hex too big") << QByteArray("$100000000") << 0 << true;
        QTest::newRow("hex prefix alone") << QByteArray("$") << 0 << true;
        QTest::newRow("0x alone") << QByteArray("0x") << 0 << true;
        QTest::newRow("sign before hex") << QByteArray("-$1F") << 0 << true;
        QTest::newRow("plus before hex") << QByteArray("+0x1F") << 0 << true;
        QTest::newRow("hex bad digit") << QByteArray("$1G") << 0 << true;
        QTest::newRow("hex with sign inside") << QByteArray("0x-1") << 0 << true;
        QTest::newRow("exponent") << QByteArray("1e3") << 0 << true;
        QTest::newRow("decimal point") << QByteArray("1.5") << 0 << true;
        QTest::newRow("sign alone") << QByteArray("-") << 0 << true;
        QTest::newRow("plus alone") << QByteArray("+") << 0 << true;
        QTest::newRow("two signs") << QByteArray("--1") << 0 << true;
        QTest::newRow("letters after digits") << QByteArray("80abc") << 0 << true;
        QTest::newRow("word") << QByteArray("Stencil") << 0 << true;
        QTest::newRow("non-ASCII") << QByteArray("8\xc3\xa9"
                                                 "0")
                                   << 0 << true;
        // With nothing but blanks and controls before the end of input, the read gives 0 and
        // raises no error.
        QTest::newRow("empty") << QByteArray() << 0 << false;
        QTest::newRow("only blanks and controls") << QByteArray(" \t\r\n\x01\x1f\n") << 0 << false;
        // The explicit length 4 keeps space, tab, 0x01 and NUL but leaves out the DEL byte, which
        // row "DEL is part of a token" shows would start a token.
        QTest::newRow("blanks and controls before")
            << QByteArray(" \t\x01\x00\x7f", 4) + "\r\n\n 42" << 42 << false;
        QTest::newRow("text after a blank") << QByteArray("80 Stencil") << 80 << false;
        // A lone CR ends the token, so "80\r960" reads 80 and leaves "960" unread.
        QTest::newRow("ends at a lone CR") << QByteArray("80\r960") << 80 << false;
        QTest::newRow("ends at Ctrl-Z") << QByteArray("8\x1a"
                                                      "0")
                                        << 8 << false;
        // Ctrl-Z ends the input itself, so digits after it are never reached and the read gives 0.
        QTest::newRow("Ctrl-Z before") << QByteArray("\x1a"
                                                     "80")
                                       << 0 << false;
        // A token holds at most 32 characters: 30 zeros plus "80" fill it exactly, so "junk" is
        // not part of it. With 31 zeros, the 33rd character, '0', is dropped, leaving 31 zeros and
        // "8", which is 8.
        QTest::newRow("32-character token") << QByteArray(30, '0') + "80junk" << 80 << false;
        QTest::newRow("33rd character dropped") << QByteArray(31, '0') + "80" << 8 << false;
        QTest::newRow("DEL is part of a token") << QByteArray("80\x7f") << 0 << true;
    }
    void readInteger() {
        QFETCH(QByteArray, input);
        QFETCH(int, value);
        QFETCH(bool, bad);
        // The reader works on bytes in memory; `fileReadsAsMemory` checks that a file gives the
        // same results.
        auto reader = TextFileReader::fromBytes(input);
        try {
            const int read = reader.readInteger();
            // Fails with the value read when an error was expected; when no error was expected,
            // the catch branch fails with the error's message instead.
            QVERIFY2(!bad, qPrintable(QString::number(read)));
            QCOMPARE(read, value);
        } catch (const EInOutError &e) {
            QVERIFY2(bad, qPrintable(e.message()));
            QCOMPARE(e.errorCode(), 106);
            QCOMPARE(e.message(), QStringLiteral("Invalid numeric input"));
        }
    }

    // Read then Readln, over and over: what each line gives and where the next read starts.
    void readSequence_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("script"); // n: readInteger + skipLine; t: readText + skipLine
        QTest::addColumn<QStringList>("values");
        QTest::newRow("CR LF") << QByteArray("1\r\n2\r\nab\r\ncd\r\n") << "nntt"
                               << QStringList{"1", "2", "ab", "cd"};
        QTest::newRow("LF") << QByteArray("1\n2\nab\ncd\n") << "nntt" << QStringList{"1", "2", "ab", "cd"};
        QTest::newRow("mixed ends, no last end")
            << QByteArray("1\n2\r\nab\ncd") << "nntt" << QStringList{"1", "2", "ab", "cd"};
        // `skipLine` after reading 1 drops the rest of its line, "2 3", so the next number is 4.
        QTest::newRow("rest of a number's line skipped")
            << QByteArray("1 2 3\n4\n") << "nn" << QStringList{"1", "4"};
        // The lone CR ends token 1, but `skipLine` goes on to the CR LF, skipping "2" with it.
        QTest::newRow("lone CR is no line end for numbers")
            << QByteArray("1\r2\r\n3\r\n") << "nn" << QStringList{"1", "3"};
        // In "a\rb\r\r\n", the first CR and the lone CR before "\r\n" are both dropped, giving
        // "ab"; only CR LF ends the line.
        QTest::newRow("lone CR dropped from texts")
            << QByteArray("a\rb\r\r\nc\r\n") << "tt" << QStringList{"ab", "c"};
        QTest::newRow("empty lines passed before numbers")
            << QByteArray("\r\n\n\r\n1\n\n\n2\nx\n") << "nnt" << QStringList{"1", "2", "x"};
        QTest::newRow("empty text line") << QByteArray("\r\nb\r\n") << "tt" << QStringList{"", "b"};
        QTest::newRow("blanks kept in texts") << QByteArray("  a b  \n") << "t" << QStringList{"  a b  "};
        // After "5" the input is at its end: further numbers read 0 and further texts read empty,
        // with no error.
        QTest::newRow("end of file reads 0 and empty")
            << QByteArray("5") << "nntt" << QStringList{"5", "0", "", ""};
        // After "1\n", Ctrl-Z stops everything: `skipLine` does not pass it, so the "2" and "3"
        // after it are never read.
        QTest::newRow("Ctrl-Z ends numbers and skips")
            << QByteArray("1\n\x1a\n2\n3\n") << "nnn" << QStringList{"1", "0", "0"};
        QTest::newRow("Ctrl-Z ends texts") << QByteArray("ab\x1a"
                                                         "cd\nef\n")
                                           << "tt" << QStringList{"ab", ""};
        // "-" and 31 zeros make a full 32-character token worth 0; the "999" past it is dropped
        // with the rest of the line, so the next number is 7.
        QTest::newRow("long token's rest skipped with its line")
            << QByteArray("-") + QByteArray(31, '0') + "999\n7\n"
            << "nn" << QStringList{"0", "7"};
    }
    void readSequence() {
        QFETCH(QByteArray, input);
        QFETCH(QString, script);
        QFETCH(QStringList, values);
        auto reader = TextFileReader::fromBytes(input);
        QStringList read;
        for (QChar step : script) {
            if (step == u'n')
                read << QString::number(reader.readInteger());
            else
                read << QString::fromLatin1(reader.readText());
            reader.skipLine();
        }
        QCOMPARE(read, values);
    }

    // A file read in chunks gives what the same bytes in memory give, across chunk boundaries.
    void fileReadsAsMemory() {
        QTemporaryDir dir;
        QByteArray bytes;
        // 30000 lines hold the numbers -15000 to 14999; lines where i is a multiple of 3 end in LF
        // and the rest in CR LF, so both endings occur throughout.
        for (int i = 0; i < 30000; ++i)
            bytes += QByteArray::number(i - 15000) + (i % 3 ? "\r\n" : "\n");
        // A 70000-byte line followed by "end" makes the last texts long enough to cross chunk
        // boundaries when read from the file.
        bytes += QByteArray(70000, 'x') + "\r\nend\r\n";
        const QString path = dir.filePath("big.txt");
        QVERIFY(writeFile(path, bytes));
        auto fromFile = TextFileReader::openFile(path);
        auto fromMemory = TextFileReader::fromBytes(bytes);
        for (int i = 0; i < 30000; ++i) {
            const int expected = fromMemory.readInteger();
            // The memory reader is checked against the expected value first, so a mismatch in the
            // file reader is not masked by both being wrong.
            QCOMPARE(expected, i - 15000);
            QCOMPARE(fromFile.readInteger(), expected);
            fromFile.skipLine();
            fromMemory.skipLine();
        }
        // Three texts: the 70000 x's, "end", and an empty text at end of input.
        for (int i = 0; i < 3; ++i) {
            const QByteArray text = fromMemory.readText();
            QCOMPARE(fromFile.readText(), text);
            fromFile.skipLine();
            fromMemory.skipLine();
        }
        fromFile.close();
    }

    void writer() {
        runtime::TextFileWriter writer;
        // Each `writeLine` appends its value then CR LF; the smallest int comes out as
        // "-2147483648", and an empty view writes only CR LF.
        writer.writeLine(0);
        writer.writeLine(-25);
        writer.writeLine(960);
        writer.writeLine(int(-2147483647 - 1));
        writer.writeLine(QByteArrayView(" a b "));
        writer.writeLine(QByteArrayView());
        QCOMPARE(writer.bytes(), QByteArray("0\r\n-25\r\n960\r\n-2147483648\r\n a b \r\n\r\n"));
    }

    // Rows show that input is decoded as UTF-8 only when the whole of it is valid UTF-8; otherwise
    // every byte is taken as Windows-1252.
    void decodeText8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("Stencil Gothic") << QStringLiteral("Stencil Gothic");
        QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                             "e \xe2\x82\xac")
                               << QStringLiteral("Grüße €");
        QTest::newRow("UTF-8 four bytes") << QByteArray("\xf0\x9f\x99\x82") << QStringLiteral("🙂");
        // A UTF-8 byte-order mark is decoded to U+FEFF and kept, not stripped.
        QTest::newRow("UTF-8 byte-order mark kept")
            << QByteArray("\xef\xbb\xbfx") << QStringLiteral("\ufeffx");
        QTest::newRow("Windows-1252 letters")
            << QByteArray("Caf\xe9 Z\xfcrich") << QStringLiteral("Café Zürich");
        QTest::newRow("Windows-1252 high range") << QByteArray("\x80\x8a\x9f") << QStringLiteral("€ŠŸ");
        // Bytes with no Windows-1252 letter become the code point of the same value, such as 0x81
        // to U+0081.
        QTest::newRow("Windows-1252 undefined bytes")
            << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
        // One bad sequence sends the whole input to Windows-1252: "a\xc3" becomes 'a' and 'Ã', not
        // 'a' and a replacement character.
        QTest::newRow("truncated UTF-8 is Windows-1252") << QByteArray("a\xc3") << QStringLiteral("aÃ");
        QTest::newRow("overlong UTF-8 is Windows-1252") << QByteArray("\xc0\xaf") << QStringLiteral("À¯");
        // An encoded surrogate is not valid UTF-8, so its three bytes become í, a no-break space
        // and €.
        QTest::newRow("encoded surrogate is Windows-1252")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("í\u00a0€");
        QTest::newRow("control characters kept") << QByteArray("a\tb\x01", 4) << QStringLiteral("a\tb\u0001");
        // Empty bytes give a null `QString`, which `QCOMPARE` treats as equal to an empty one.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodeText8() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(runtime::decodeText8(bytes), text);
    }

    // Rows show `ENOENT` split by whether the folder exists: code 2 if only the file is missing, 3
    // if the folder is. Errno values with no mapping, like `ENOSPC` and `EIO`, keep their own
    // number in both code and text.
    void errnoCodes_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("folderExists"); // whether the path's folder exists
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no file") << ENOENT << true << 2 << "File not found";
        QTest::newRow("no folder") << ENOENT << false << 3 << "Invalid filename";
        QTest::newRow("a file as folder") << ENOTDIR << true << 3 << "Invalid filename";
        QTest::newRow("no handle left") << EMFILE << true << 4 << "Too many open files";
        QTest::newRow("no handle left in the system") << ENFILE << true << 4 << "Too many open files";
        QTest::newRow("denied") << EACCES << true << 5 << "File access denied";
        QTest::newRow("not permitted") << EPERM << true << 5 << "File access denied";
        QTest::newRow("a folder") << EISDIR << true << 5 << "File access denied";
        QTest::newRow("read-only file system") << EROFS << true << 5 << "File access denied";
        QTest::newRow("disk full") << ENOSPC << true << ENOSPC << QStringLiteral("I/O error %1").arg(ENOSPC);
        QTest::newRow("EIO keeps its own number's text")
            << EIO << true << EIO << QStringLiteral("I/O error %1").arg(EIO);
    }
    void errnoCodes() {
        QFETCH(int, err);
        QFETCH(bool, folderExists);
        QFETCH(int, code);
        QFETCH(QString, text);
        QTemporaryDir dir;
        // The folder "missing" is never created, so the parent of this path does not exist.
        const QString path = folderExists ? dir.filePath("f.sten") : dir.filePath("missing/f.sten");
        const EInOutError e = runtime::ioErrorFromErrno(err, path);
        QCOMPARE(e.errorCode(), code);
        QCOMPARE(e.message(), text);
    }

    // Every row names something that cannot be opened as a file for reading; each code must come
    // with the text that `ioErrorText` gives for it.
    void openFailures_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("code");
        QTest::newRow("no such file") << "none.sten" << 2;
        QTest::newRow("no such folder") << "nofolder/none.sten" << 3;
        QTest::newRow("a file used as folder") << "plain.txt/none.sten" << 3;
        QTest::newRow("a folder") << "sub" << 5;
        // The FIFO has no writer, so an open that waited for one would block; the row expects a
        // prompt refusal with code 5.
        QTest::newRow("a pipe") << "pipe" << 5;
        QTest::newRow("a device that never ends") << "zero" << 5;
    }
    void openFailures() {
        QFETCH(QString, relativePath);
        QFETCH(int, code);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(writeFile(dir.filePath("plain.txt"), "1\r\n"));
        // Mode 0600, owner read and write; `mkfifo` returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        // A symlink to `/dev/zero`, a device that never reaches end of file.
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero")));
        try {
            auto reader = TextFileReader::openFile(dir.filePath(relativePath));
            QFAIL("opened");
        } catch (const EInOutError &e) {
            QCOMPARE(e.errorCode(), code);
            QCOMPARE(e.message(), runtime::ioErrorText(code));
        }
    }

    // A file of more than the limit is refused before anything is read, naming it; one of the limit
    // reads. A sparse file of 1 GiB has almost nothing on the disk, but its size counts.
    void sizeLimit_data() {
        // Each size is compared with the limit of 100 passed to `openFile`.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << qint64(0) << false;
        QTest::newRow("the limit") << qint64(100) << false;
        QTest::newRow("one byte over") << qint64(101) << true;
        QTest::newRow("sparse, 1 GiB") << (qint64(1) << 30) << true;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath("sized.sten");
        QVERIFY(writeFile(path, "7\r\n"));
        // `truncate` pads the file with zero bytes, or a hole, up to `size`: the 100-byte row is
        // "7\r\n" followed by 97 zeros, and size 0 empties it.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), off_t(size)) == 0);
        try {
            auto reader = TextFileReader::openFile(path, 100);
            QVERIFY2(!refused, "opened");
            // Position 0 shows that opening checked the size without reading any bytes.
            QCOMPARE(readPosition(path), 0);
            // Size 0 leaves an empty file, which reads 0; otherwise the first line gives 7.
            QCOMPARE(reader.readInteger(), size >= 1 ? 7 : 0);
            reader.skipLine();
            // `max` covers the empty row, where size - 3 would be negative; the zero bytes come
            // back inside the text unchanged.
            QCOMPARE(reader.readText(), QByteArray(std::max<qint64>(0, size - 3), '\0'));
            reader.close();
        } catch (const EInOutError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // Too large reports `EFBIG` itself as the code, with a message naming the path and the
            // limit.
            QCOMPARE(e.errorCode(), EFBIG);
            QCOMPARE(e.message(), QStringLiteral("File too large: %1 is larger than 100 bytes").arg(path));
        }
    }

    // A file that grows past the limit once it is open is read no further than one byte past it:
    // a gigabyte of zeros after its first line fails as too large instead of filling the memory.
    void fileGrowingPastTheLimit() {
        QTemporaryDir dir;
        const QString path = dir.filePath("growing.sten");
        QVERIFY(writeFile(path, "1\r\n"));
        auto reader = TextFileReader::openFile(path, 100);
        // The file grows to 1 GiB after the open has passed the size check, so only reading can
        // notice it.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), off_t(1) << 30) == 0);
        try {
            reader.readInteger();
            reader.skipLine();
            reader.readText();
            QFAIL("read");
        } catch (const EInOutError &e) {
            QCOMPARE(e.errorCode(), EFBIG);
            QCOMPARE(e.message(), QStringLiteral("File too large: %1 is larger than 100 bytes").arg(path));
        }
        // The reader's descriptor is still open after the error and stands at 101, the limit plus
        // one: reading one byte past the limit is how it learned the file was too large.
        QCOMPARE(readPosition(path), 101);
    }

    void openUnreadable() {
        if (!permissionsApply())
            QSKIP("root reads any file");
        QTemporaryDir dir;
        const QString path = dir.filePath("locked.sten");
        QVERIFY(writeFile(path, "1\r\n"));
        // Only the owner's write bit is left, so an ordinary user cannot open the file for
        // reading.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        try {
            auto reader = TextFileReader::openFile(path);
            QFAIL("opened");
        } catch (const EInOutError &e) {
            QCOMPARE(e.errorCode(), 5);
            QCOMPARE(e.message(), QStringLiteral("File access denied"));
        }
    }

    void tooManyOpenFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.sten");
        // Saved once before the handles run out: the undefined-behaviour checker of a sanitized
        // build needs a pipe the first time it meets a class, and would find none.
        runtime::saveFileAtomically(path, "1\r\n");
        // Starting at 0 means a call that raised no error fails the comparisons with 4 below.
        int readCode = 0;
        int saveCode = 0;
        {
            // While this object lives, no descriptor is free; `QSKIP` returns through its
            // destructor, so the limit is restored.
            HandlesExhausted exhausted;
            if (!exhausted.lowered())
                QSKIP("the open-file limit cannot be lowered");
            try {
                auto reader = TextFileReader::openFile(path);
            } catch (const EInOutError &e) {
                readCode = e.errorCode();
                QCOMPARE(e.message(), QStringLiteral("Too many open files"));
            }
            try {
                runtime::saveFileAtomically(path, "2\r\n");
            } catch (const EInOutError &e) {
                saveCode = e.errorCode();
                QCOMPARE(e.message(), QStringLiteral("Too many open files"));
            }
        }
        // Checked after the block, once the handles are closed and the old limit is back.
        QCOMPARE(readCode, 4);
        QCOMPARE(saveCode, 4);
        QCOMPARE(fileContent(path), QByteArray("1\r\n"));
    }

    void saveReplacesWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.sten");
        QVERIFY(writeFile(path, QByteArray(1000, 'o')));
        runtime::saveFileAtomically(path, "new\r\n");
        QCOMPARE(fileContent(path), QByteArray("new\r\n"));
        // `Hidden` also lists dot-files, so no temporary file of any name may be left beside the
        // saved one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.sten"});
    }

    // Each row must fail with its code and leave the folder exactly as it was; the "null" row must
    // not replace the link to `/dev/null` with a regular file.
    void saveFailures_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("code");
        QTest::newRow("no such folder") << "nofolder/a.sten" << 3;
        QTest::newRow("a file used as folder") << "plain.txt/a.sten" << 3;
        QTest::newRow("a folder") << "sub" << 5;
        QTest::newRow("a device") << "null" << 5;
    }
    void saveFailures() {
        QFETCH(QString, relativePath);
        QFETCH(int, code);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(writeFile(dir.filePath("plain.txt"), "old"));
        QVERIFY(QFile::link("/dev/null", dir.filePath("null")));
        try {
            runtime::saveFileAtomically(dir.filePath(relativePath), "x\r\n");
            QFAIL("saved");
        } catch (const EInOutError &e) {
            QCOMPARE(e.errorCode(), code);
            QCOMPARE(e.message(), runtime::ioErrorText(code));
        }
        // A failed save leaves the unrelated `plain.txt` as it was.
        QCOMPARE(fileContent(dir.filePath("plain.txt")), QByteArray("old"));
        // No new entry appears, so no temporary file survives a failed save.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"null", "plain.txt", "sub"}));
        QVERIFY(QFileInfo(dir.filePath("null")).isSymLink());
    }

    // Renaming over a read-only file would succeed; the save must refuse it as the run time does.
    void saveKeepsReadOnlyFile_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("new file in a read-only folder") << true;
    }
    // A read-only file keeps "old"; in a read-only folder the file is never created, so
    // `fileContent` gives an empty array.
    void saveKeepsReadOnlyFile() {
        QFETCH(bool, readOnlyFolder);
        if (!permissionsApply())
            QSKIP("root writes any file");
        QTemporaryDir dir;
        const QString folder = dir.filePath("f");
        QVERIFY(QDir(dir.path()).mkdir("f"));
        const QString path = folder + "/a.sten";
        if (!readOnlyFolder) {
            QVERIFY(writeFile(path, "old"));
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        } else {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        QString message;
        try {
            runtime::saveFileAtomically(path, "new");
        } catch (const EInOutError &e) {
            message = e.message();
        }
        // Write permission is restored before the comparisons, so `QTemporaryDir` can still delete
        // the folder when a comparison fails and returns early.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(message, QStringLiteral("File access denied"));
        QCOMPARE(fileContent(path), readOnlyFolder ? QByteArray() : QByteArray("old"));
    }

    // No temporary file can go beside it, so a writable file in such a folder is written in place.
    void saveWritableFileInReadOnlyFolder() {
        if (!permissionsApply())
            QSKIP("root writes any file");
        QTemporaryDir dir;
        const QString folder = dir.filePath("f");
        QVERIFY(QDir(dir.path()).mkdir("f"));
        const QString path = folder + "/a.sten";
        QVERIFY(writeFile(path, "old and longer"));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString message;
        try {
            runtime::saveFileAtomically(path, "new");
        } catch (const EInOutError &e) {
            message = e.message();
        }
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(message, QString());
        QCOMPARE(fileContent(path), QByteArray("new"));
    }
};

// Runs the test object without a GUI application; the `.moc` include builds the meta-object code
// that `Q_OBJECT` needs for a class declared in a `.cpp` file.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
