/*
 * Checks the stencil settings format from both ends: the exact bytes StencilSettings::toBytes
 * writes, and how fromBytes reads hand-edited input. It also covers the codes and messages
 * readStencilFile and writeStencilFile throw as runtime::EInOutError, the size limit, and the
 * helpers withExtension and typefaceNameToApply. Expected files are built from startUpLines, the
 * thirteen start-up lines, with single lines swapped by startUpReplacing. Expected settings come
 * from startUp, changed field by field through startUpWith. Each test takes its rows from a
 * matching _data function through QTest columns, which is why StencilSettings gets a metatype and
 * a toString overload.
 */
#include "StencilFile.h"
#include "StencilFileNames.h"

#include "runtime/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// Lets StencilSettings be a QTest column type and a QFETCH target.
Q_DECLARE_METATYPE(StencilSettings)

char *toString(const StencilSettings &s) {
    // QCOMPARE prints mismatching StencilSettings through this overload: all thirteen values in
    // file order, the flags set apart by bars, and the texts quoted so that blanks show.
    return QTest::toString(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 | %8 %9 %10 %11 | \"%12\" \"%13\"")
                               .arg(s.letterSize)
                               .arg(s.blankWidth)
                               .arg(s.blankHeight)
                               .arg(s.verticalOffset)
                               .arg(s.horizontalOffset)
                               .arg(s.letterSpacing)
                               .arg(s.cornerRoundness)
                               .arg(s.multiline)
                               .arg(s.outlineLetters)
                               .arg(s.blankOutline)
                               .arg(s.baseStrip)
                               .arg(s.typefaceName, s.text));
}

namespace {

// The window's values at start-up.
StencilSettings startUp() {
    StencilSettings s;
    s.letterSize = 80;
    s.blankWidth = 960;
    s.blankHeight = 144;
    s.outlineLetters = 1;
    s.blankOutline = 1;
    s.typefaceName = QStringLiteral("Stencil Gothic");
    s.text = QStringLiteral("Tamberlyn");
    return s;
}

// A copy of the start-up settings with the lambda's change applied, for expected values that
// differ from start-up in a field or two.
StencilSettings startUpWith(const std::function<void(StencilSettings &)> &change) {
    StencilSettings s = startUp();
    change(s);
    return s;
}

// The start-up settings as the thirteen lines of a file, in toBytes order: seven numbers, four
// flags, the typeface and the text.
const QList<QByteArray> startUpLines = {
    "80", "960", "144", "0", "0", "0", "0", "0", "1", "1", "0", "Stencil Gothic", "Tamberlyn"};

// Puts the line end after every line, the last one included, as toBytes does; CRLF unless another
// end is given.
QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n") {
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + end;
    return bytes;
}

// The start-up file with some lines (numbered from 1) replaced.
QByteArray startUpReplacing(std::initializer_list<std::pair<int, QByteArray>> replacements) {
    // Line numbers count from 1, so number 13 replaces the text line.
    QList<QByteArray> lines = startUpLines;
    for (const auto &[number, line] : replacements)
        lines[number - 1] = line;
    return joined(lines);
}

QByteArray startUpReplacing(int number, const QByteArray &line) {
    return startUpReplacing({{number, line}});
}

// Empty when the file cannot be opened, so a missing file compares unequal to any non-empty
// content.
QByteArray fileContent(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The ".sten" file: its exact bytes, the reading rules a hand-edited file meets, and its errors.
class TestStencilFile : public QObject {
    Q_OBJECT
private slots:
    void workedExample() {
        const QByteArray bytes = startUp().toBytes();
        // 65 bytes: 2+3+3 digits for the first three numbers, eight one-character lines, 14 and 9
        // characters of typeface and text, 39 in all, plus thirteen two-byte line ends.
        QCOMPARE(bytes.size(), 65);
        QCOMPARE(bytes, joined(startUpLines));
        // The leading and trailing bytes are spelled out as escapes, so the line-end bytes are
        // checked directly and not only through the joined helper.
        QVERIFY(bytes.startsWith("\x38\x30\x0d\x0a\x39\x36\x30\x0d\x0a"));
        QVERIFY(bytes.endsWith("\x6e\x0d\x0a"));
    }

    void writtenForms_data() {
        QTest::addColumn<StencilSettings>("settings");
        QTest::addColumn<QByteArray>("bytes");
        // A negative number is written with its minus sign on its own line.
        QTest::newRow("negative spacing")
            << startUpWith([](auto &s) { s.letterSpacing = -25; }) << startUpReplacing(6, "-25");
        // Every field gets a value distinct from its neighbours', so a field written on the wrong
        // line shows up.
        QTest::newRow("lines in the file's order") << startUpWith([](auto &s) {
            s.verticalOffset = 4;
            s.horizontalOffset = 6;
            s.letterSpacing = 7;
            s.cornerRoundness = 5;
            s.multiline = 1;
            s.outlineLetters = 0;
            s.blankOutline = 0;
            s.baseStrip = 1;
        })
                                                   << joined({"80", "960", "144", "4", "6", "7", "5", "1",
                                                              "0", "0", "1", "Stencil Gothic", "Tamberlyn"});
        // Leading and trailing blanks of the typeface survive, and an empty text still gets its
        // line end.
        QTest::newRow("blanks kept, empty text") << startUpWith([](auto &s) {
            s.typefaceName = "  Arial ";
            s.text.clear();
        }) << joined({"80", "960", "144", "0", "0", "0", "0", "0", "1", "1", "0", "  Arial ", ""});
        // Texts are written as UTF-8, so the expected line holds the multi-byte encodings of the
        // two non-ASCII characters.
        QTest::newRow("text in UTF-8") << startUpWith([](auto &s) { s.text = QStringLiteral("Zürich €"); })
                                       << startUpReplacing(13, "Z\xc3\xbcrich \xe2\x82\xac");
    }
    void writtenForms() {
        QFETCH(StencilSettings, settings);
        QFETCH(QByteArray, bytes);
        QCOMPARE(settings.toBytes(), bytes);
    }

    void reading_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code"); // 0: reads without error
        QTest::addColumn<StencilSettings>("settings");
        // Default settings, expected where reading sets nothing; on the error rows they are never
        // compared.
        const StencilSettings none;
        QTest::newRow("start-up file") << joined(startUpLines) << 0 << startUp();
        // An empty file is no error: it reads as default settings.
        QTest::newRow("empty file") << QByteArray() << 0 << none;
        QTest::newRow("LF line ends") << joined(startUpLines, "\n") << 0 << startUp();
        // The last line may lack its line end.
        QTest::newRow("no end after the last line") << joined(startUpLines).chopped(2) << 0 << startUp();
        // Blank and whitespace-only lines are skipped while numbers are read, so the eleven
        // numbers still land in order. The leading LF in "\n1" only adds one more blank line.
        QTest::newRow("blank lines before and between numbers")
            << "\r\n\r\n" + joined({"80", "", "  ", "960", "144", "\t", "0", "0", "0", "0", "0", "1", "\n1",
                                    "0", "Stencil Gothic", "Tamberlyn"})
            << 0 << startUp();
        // A blank line is skipped, not taken as zero, so every later number moves up a field: 144
        // becomes blankWidth, and so on. The eleventh number is then read from the line Stencil
        // Gothic, which fails with code 106.
        QTest::newRow("an empty number line shifts the rest") << startUpReplacing(2, "") << 106 << none;
        // Text lines are not skipped when empty. The blank twelfth line becomes an empty typeface,
        // the typeface line becomes the text, and Tamberlyn is ignored as a fourteenth line.
        QTest::newRow("an extra line before the typeface")
            << joined(startUpLines.first(11) + QList<QByteArray>{"", "Stencil Gothic", "Tamberlyn"}) << 0
            << startUpWith([](auto &s) {
                   s.typefaceName.clear();
                   s.text = "Stencil Gothic";
               });
        // fromBytes keeps flags other than 0 and 1 and numbers beyond any slider range exactly as
        // read.
        QTest::newRow("flags 2 and -1 kept as read")
            << startUpReplacing({{8, "2"}, {9, "-1"}}) << 0 << startUpWith([](auto &s) {
                   s.multiline = 2;
                   s.outlineLetters = -1;
               });
        QTest::newRow("values out of the sliders' ranges kept")
            << startUpReplacing({{1, "500"}, {6, "-300"}}) << 0 << startUpWith([](auto &s) {
                   s.letterSize = 500;
                   s.letterSpacing = -300;
               });
        // The typeface is kept whole here; the cut to 31 characters happens only in
        // typefaceNameToApply.
        QTest::newRow("40-character typeface kept whole")
            << startUpReplacing(12, QByteArray(40, 'T')) << 0
            << startUpWith([](auto &s) { s.typefaceName = QString(40, u'T'); });
        // A leading $ marks a hexadecimal number: $1F reads as 31.
        QTest::newRow("hexadecimal corners")
            << startUpReplacing(7, "$1F") << 0 << startUpWith([](auto &s) { s.cornerRoundness = 31; });
        // Only integers are accepted; an exponent, like a word where a number belongs, gives code
        // 106.
        QTest::newRow("exponent is a bad number") << startUpReplacing(1, "1e3") << 106 << none;
        QTest::newRow("bad number on line 11") << startUpReplacing(11, "yes") << 106 << none;
        // 0x80000000 is not refused: it is kept by its 32 bits and reads as the smallest int.
        QTest::newRow("0x80000000") << startUpReplacing(1, "0x80000000") << 0
                                    << startUpWith([](auto &s) { s.letterSize = int(-2147483647 - 1); });
        // Only the first blank-separated word of a number line counts and the rest of the line is
        // dropped. Letters stuck to the digits, as in 80pt, make the word a bad number.
        QTest::newRow("two numbers on a line") << startUpReplacing(1, "80 960") << 0 << startUp();
        QTest::newRow("80 followed by text") << startUpReplacing(1, "80 points") << 0 << startUp();
        QTest::newRow("80 followed by letters") << startUpReplacing(1, "80pt") << 106 << none;
        // A number word is taken as its first 32 characters: 30 zeros plus 80 make 32, so the junk
        // after them is dropped and 80 remains.
        QTest::newRow("32-character token, rest dropped")
            << startUpReplacing(1, QByteArray(30, '0') + "80junk") << 0 << startUp();
        QTest::newRow("lone CR ends no line") << startUpReplacing(1, "80\r555") << 0 << startUp();
        // Reading stops at the Ctrl-Z byte. Only the first two numbers are set, and the
        // well-formed lines after it are never read.
        QTest::newRow("Ctrl-Z ends the file") << joined({"80", "960",
                                                         "\x1a"
                                                         "144",
                                                         "0", "Stencil Gothic"})
                                              << 0 << [] {
                                                     StencilSettings s;
                                                     s.letterSize = 80;
                                                     s.blankWidth = 960;
                                                     return s;
                                                 }();
        // A file that ends early is no error; fields after its last line keep their defaults.
        QTest::newRow("file ends early") << joined({"80", "960", "144"}) << 0 << [] {
            StencilSettings s;
            s.letterSize = 80;
            s.blankWidth = 960;
            s.blankHeight = 144;
            return s;
        }();
        QTest::newRow("file ends before the text")
            << joined(startUpLines.first(12)) << 0 << startUpWith([](auto &s) { s.text.clear(); });
        QTest::newRow("lines after the thirteenth ignored")
            << joined(startUpLines + QList<QByteArray>{"more", "1"}) << 0 << startUp();
        QTest::newRow("blanks kept in texts") << startUpReplacing(13, "  two  words ") << 0
                                              << startUpWith([](auto &s) { s.text = "  two  words "; });
        // Inside a text a lone CR is removed rather than ending the line, so Tamber and lyn join
        // up again.
        QTest::newRow("lone CR dropped from a text") << startUpReplacing(13, "Tamber\rlyn") << 0 << startUp();
        // In a text, Ctrl-Z cuts the line and ends the file, so the typeface keeps only its first
        // word and the text line is never read.
        QTest::newRow("Ctrl-Z ends a text")
            << startUpReplacing(12, "Stencil\x1aGothic") << 0 << startUpWith([](auto &s) {
                   s.typefaceName = "Stencil";
                   s.text.clear();
               });
        // Each text line is decoded on its own. The typeface line is valid UTF-8 and is read as
        // such; the text line is not, and is read as Windows-1252, giving the characters expected
        // here.
        QTest::newRow("Windows-1252 line beside a UTF-8 line")
            << startUpReplacing({{12, "D\xc3\xbcsseldorf"}, {13, "Caf\xe9 \x80"}}) << 0
            << startUpWith([](auto &s) {
                   s.typefaceName = QStringLiteral("Düsseldorf");
                   s.text = QStringLiteral("Café €");
               });
    }
    void reading() {
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(StencilSettings, settings);
        try {
            const StencilSettings read = StencilSettings::fromBytes(input);
            // Code 0 means success is expected; any other code must have thrown, so a result
            // reaching here fails and is printed.
            if (code != 0) {
                // toString's text is the caller's to free.
                const std::unique_ptr<char[]> shown(toString(read));
                QFAIL(QByteArray("read without an error: ").append(shown.get()).constData());
            }
            QCOMPARE(read, settings);
        } catch (const runtime::EInOutError &e) {
            QCOMPARE(e.errorCode(), code);
            QCOMPARE(e.message(), QStringLiteral("Invalid numeric input"));
        }
    }

    void roundTrip_data() {
        QTest::addColumn<StencilSettings>("settings");
        QTest::newRow("start-up") << startUp();
        QTest::newRow("everything changed") << [] {
            StencilSettings s;
            s.letterSize = 200;
            s.blankWidth = 96;
            s.blankHeight = 289;
            s.verticalOffset = 300;
            s.horizontalOffset = 500;
            s.letterSpacing = -100;
            s.cornerRoundness = 100;
            s.multiline = 1;
            s.outlineLetters = 0;
            s.blankOutline = 0;
            s.baseStrip = 1;
            s.typefaceName = QStringLiteral("DejaVu Sans");
            // Text beyond Latin-1, including a character of two UTF-16 units, must survive the
            // UTF-8 round trip.
            s.text = QStringLiteral("Grüße – 東京 🙂 €");
            return s;
        }();
        QTest::newRow("extreme numbers, blank texts") << [] {
            StencilSettings s = startUp();
            // The int extremes and blank-only texts must come back unchanged.
            s.letterSize = int(-2147483647 - 1);
            s.blankWidth = 2147483647;
            s.typefaceName = " ";
            s.text = "  ";
            return s;
        }();
    }
    void roundTrip() {
        QFETCH(StencilSettings, settings);
        // First in memory, then through a real file: the written bytes must equal toBytes exactly
        // and read back to the same settings.
        QCOMPARE(StencilSettings::fromBytes(settings.toBytes()), settings);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sten");
        writeStencilFile(path, settings);
        QCOMPARE(fileContent(path), settings.toBytes());
        QCOMPARE(readStencilFile(path), settings);
    }

    void overwriteReplacesLongerFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("sign.sten");
        // The old file is longer than the new content, so any bytes left over from it would show
        // in the comparison.
        QVERIFY(writeFile(path, joined(startUpLines) + QByteArray(500, 'x')));
        writeStencilFile(path, startUp());
        QCOMPARE(fileContent(path), startUp().toBytes());
        // Hidden files are listed too, so any side file left by the write fails this check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sign.sten"});
    }

    void readFailures_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Each failure has its own code and message: a missing file 2, a missing folder 3, a
        // folder in place of the file 5, a bad number 106.
        QTest::newRow("no such file") << "none.sten" << 2 << "File not found";
        QTest::newRow("no such folder") << "nofolder/a.sten" << 3 << "Invalid filename";
        QTest::newRow("a folder") << "sub.sten" << 5 << "File access denied";
        QTest::newRow("a bad number") << "bad.sten" << 106 << "Invalid numeric input";
    }
    void readFailures() {
        QFETCH(QString, relativePath);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // Every row meets the same folder and bad file; the row's path picks which case applies.
        QVERIFY(QDir(dir.path()).mkdir("sub.sten"));
        QVERIFY(writeFile(dir.filePath("bad.sten"), startUpReplacing(5, "1e3")));
        try {
            readStencilFile(dir.filePath(relativePath));
            QFAIL("read");
        } catch (const runtime::EInOutError &e) {
            QCOMPARE(e.errorCode(), code);
            QCOMPARE(e.message(), message);
        }
    }

    // The largest file holds a pattern text of nearly all its bytes; one byte more is refused, by
    // its size alone, with a message naming it.
    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        // maxStencilFileSize is the largest size accepted; one byte more is refused.
        QTest::newRow("the largest") << maxStencilFileSize << false;
        QTest::newRow("one byte more") << maxStencilFileSize + 1 << true;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath("long.sten");
        // The start-up file with an empty text line, minus its final line end: 54 bytes ending
        // just after the typeface line. Text and a CRLF then bring the file to exactly size bytes.
        const QByteArray head = startUpReplacing(13, "").chopped(2);
        const QByteArray text =
            QByteArray("Tamberlyn Kerf Cut ").repeated(int(size / 19) + 1).left(size - head.size() - 2);
        QVERIFY(writeFile(path, head + text + "\r\n"));
        QCOMPARE(QFileInfo(path).size(), size);
        try {
            const StencilSettings read = readStencilFile(path);
            QVERIFY2(!refused, "read");
            // The text is pure ASCII, so fromLatin1 gives the expected string whichever decoding
            // the reader picks.
            QCOMPARE(read, startUpWith([&](StencilSettings &s) { s.text = QString::fromLatin1(text); }));
        } catch (const runtime::EInOutError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // The message names the full path and the byte limit.
            QCOMPARE(e.message(),
                     QStringLiteral("File too large: %1 is larger than 2621440 bytes").arg(path));
        }
    }

    void writeFailures_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such folder") << "nofolder/a.sten" << 3 << "Invalid filename";
        QTest::newRow("a folder") << "sub.sten" << 5 << "File access denied";
    }
    void writeFailures() {
        QFETCH(QString, relativePath);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub.sten"));
        try {
            writeStencilFile(dir.filePath(relativePath), startUp());
            QFAIL("written");
        } catch (const runtime::EInOutError &e) {
            QCOMPARE(e.errorCode(), code);
            QCOMPARE(e.message(), message);
        }
        // A failed write leaves nothing behind: no new entry beside the folder and nothing inside
        // it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"sub.sten"});
        QVERIFY(QDir(dir.filePath("sub.sten")).isEmpty());
    }

    void extension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("target");
        // withExtension adds the extension unless the name already ends in it, compared
        // case-sensitively, so .STEN still gets .sten added.
        QTest::newRow("no extension") << "/d/sign"
                                      << ".sten"
                                      << "/d/sign.sten";
        QTest::newRow("already there") << "/d/sign.sten"
                                       << ".sten"
                                       << "/d/sign.sten";
        QTest::newRow("upper case is another ending") << "/d/sign.STEN"
                                                      << ".sten"
                                                      << "/d/sign.STEN.sten";
        QTest::newRow("other extension") << "/d/sign.txt"
                                         << ".sten"
                                         << "/d/sign.txt.sten";
        QTest::newRow("shorter than the extension") << "st"
                                                    << ".sten"
                                                    << "st.sten";
        // A name that is only the extension counts as ending in it.
        QTest::newRow("the extension alone") << ".sten"
                                             << ".sten"
                                             << ".sten";
        QTest::newRow("ending without the dot") << "/d/signsten"
                                                << ".sten"
                                                << "/d/signsten.sten";
        // Only the end of the whole path counts, so .sten in a folder name does not.
        QTest::newRow("extension in a folder name") << "/d.sten/sign"
                                                    << ".sten"
                                                    << "/d.sten/sign.sten";
        QTest::newRow("bitmap") << "/d/sign"
                                << ".bmp"
                                << "/d/sign.bmp";
        QTest::newRow("bitmap already there") << "/d/sign.bmp"
                                              << ".bmp"
                                              << "/d/sign.bmp";
        QTest::newRow("bitmap in upper case") << "/d/sign.BMP"
                                              << ".bmp"
                                              << "/d/sign.BMP.bmp";
        QTest::newRow("PDF") << "/d/sign.pdf"
                             << ".pdf"
                             << "/d/sign.pdf";
    }
    void extension() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, target);
        QCOMPARE(withExtension(name, extension), target);
    }

    void typefaceToApply_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("applied");
        QTest::newRow("a name") << "Arial"
                                << "Arial";
        // For an empty name read from a file, the current typeface given as the first argument is
        // kept.
        QTest::newRow("empty keeps the typeface") << ""
                                                  << "Stencil Gothic";
        QTest::newRow("31 characters kept") << QString(31, u'a') << QString(31, u'a');
        // Names longer than 31 characters are cut to their first 31.
        QTest::newRow("40 characters cut to 31") << QString(31, u'b') + QString(9, u'c') << QString(31, u'b');
        QTest::newRow("blanks kept") << " A "
                                     << " A ";
        // 30 plain characters, then an emoji of two UTF-16 units. A cut at 31 would split the
        // pair, so it falls at 30 and the emoji and x are dropped.
        QTest::newRow("a character of two units is not split")
            << QString(30, u'a') + QStringLiteral("🙂x") << QString(30, u'a');
    }
    void typefaceToApply() {
        QFETCH(QString, read);
        QFETCH(QString, applied);
        QCOMPARE(typefaceNameToApply(QStringLiteral("Stencil Gothic"), read), applied);
    }
};

QTEST_GUILESS_MAIN(TestStencilFile)
#include "tst_stencilfile.moc"
