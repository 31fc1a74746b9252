/*
 * Tests the caption layout helpers. breakLines is driven with a fake measure of ten pixels per
 * character, so every expected break can be worked out by hand. singleLine's line-break
 * replacement is checked on one string. CaptionTypesetter is checked against Qt's own text paths
 * and font metrics. Each data function feeds rows, through QTest's named columns, to the test slot
 * of the same name.
 */
#include "captiontypesetter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTest>

namespace {

// Ten pixels for every character: line widths are easy to tell.
int tenEach(QStringView text) {
    // Measures by count alone, so a line's width is ten times its characters, blanks included: "aa
    // bb" is 50 and "aa bb cc" is 80.
    return int(text.size()) * 10;
}

} // namespace

// Word break of the multi-line caption.
class TestCaptionLayout : public QObject {
    Q_OBJECT
private slots:
    void breakLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QStringList>("lines");
        // Rows read as text, limit and expected lines. A line fits while its measured width is at
        // most maxWidth, so "aa bb" stays whole at 50 and breaks at 49.
        QTest::newRow("fits") << "aa bb" << 60 << QStringList{"aa bb"};
        QTest::newRow("exactly the width fits") << "aa bb" << 50 << QStringList{"aa bb"};
        QTest::newRow("one pixel short breaks") << "aa bb" << 49 << QStringList{"aa", "bb"};
        // Greedy filling: "aa bb" (50) fits in 55, but adding " cc" would make 80. The break
        // therefore comes before cc, and the rest starts a fresh line.
        QTest::newRow("greedy") << "aa bb cc dd" << 55 << QStringList{"aa bb", "cc dd"};
        // A single word is never split, even when wider than the limit; it takes a line of its
        // own.
        QTest::newRow("word wider than the line stays whole")
            << "Tamberlyn" << 30 << QStringList{"Tamberlyn"};
        QTest::newRow("long word between short ones")
            << "a Tamberlyn b" << 30 << QStringList{"a", "Tamberlyn", "b"};
        // "aa   bb" is 70 wide, over 40, so it breaks, and the three blanks at the break belong to
        // neither line. Blanks before the first word of a line are kept, as the next row shows.
        QTest::newRow("blanks at a break are dropped") << "aa   bb" << 40 << QStringList{"aa", "bb"};
        QTest::newRow("leading blanks kept") << "  aa" << 100 << QStringList{"  aa"};
        // Each of CR LF, a lone CR and a lone LF counts as one hard break. An empty text or a
        // blank-only text still yields exactly one line.
        QTest::newRow("CR LF, CR and LF break") << "a\r\nb\rc\nd" << 100 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty line kept") << "a\n\nb" << 100 << QStringList{"a", "", "b"};
        QTest::newRow("empty text") << "" << 100 << QStringList{""};
        QTest::newRow("blank alone") << " " << 100 << QStringList{" "};
        // With a zero limit no two words can share a line, but each word is still placed, so the
        // result is never empty.
        QTest::newRow("no room at all") << "a b" << 0 << QStringList{"a", "b"};
    }
    void breakLines() {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(QStringList, lines);
        // The helper is called through the global scope because the test slot has the same name;
        // tenEach takes the place of font metrics.
        const std::vector<QString> got = ::breakLines(text, maxWidth, tenEach);
        QCOMPARE(QStringList(got.begin(), got.end()), lines);
    }

    void singleLineKeepsLineBreaksAsBlanks() {
        // Every CR and every LF becomes one blank, so CR LF turns into two blanks and the
        // character count stays the same.
        QCOMPARE(singleLine(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b c"));
    }

    // Each character is its own glyph, placed at the advances before it: letters that a face
    // joins into a ligature ("fi", "ffi", "fl" in DejaVu Sans) stay apart at every tracing.
    void oneGlyphPerCharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tracing");
        // Every text is tried at zero, small, negative and large tracing, giving sixteen rows.
        for (const int tracing : {0, 1, -5, 20}) {
            for (const char *text : {"fi", "ffi", "fl", "office"})
                QTest::addRow("%s, tracing %d", text, tracing) << QString::fromLatin1(text) << tracing;
        }
    }
    void oneGlyphPerCharacter() {
        QFETCH(QString, text);
        QFETCH(int, tracing);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(107);
        const CaptionTypesetter typesetter(font, tracing);
        QCOMPARE(CaptionTypesetter::shapingFor(text), CaptionTypesetter::Shaping::OneGlyphPerCharacter);
        QPainterPath line;
        // The reference below puts each letter's baseline at typesetter.ascent(), so a line added
        // at y = 0 is expected to have its baseline there.
        typesetter.addLine(line, text, 0, 0);

        // The same letters one by one, each laid out alone by Qt at its own pen position.
        QFont alone = CaptionTypesetter::layoutFont(font, CaptionTypesetter::Shaping::Shaped);
        const QFontMetricsF metrics(alone);
        QPainterPath letters;
        qreal pen = 0;
        for (const QChar c : text) {
            letters.addText(pen, typesetter.ascent(), alone, QString(c));
            // The pen moves by each letter's own advance plus the tracing, so letter n starts at
            // the sum of the n earlier advances plus n times the tracing.
            pen += metrics.horizontalAdvance(c) + tracing;
        }
        // Comparing element counts first gives a plainer failure than the full path comparison
        // when letters have been merged.
        QCOMPARE(line.elementCount(), letters.elementCount());
        QCOMPARE(line, letters);
    }

    // Scripts whose letters join or combine keep their shaping; simple scripts are set per character.
    void shapingFollowsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shaped");
        QTest::newRow("Latin") << "Tamberlyn Kerf" << false;
        QTest::newRow("Latin-1 and Greek") << QString::fromUtf8("Øre ÆØÅ ß Ωμέγα") << false;
        QTest::newRow("Cyrillic") << QString::fromUtf8("Трафарет") << false;
        QTest::newRow("digits and signs") << "1/2\" 3 & 4 %" << false;
        // A character outside the first plane takes two UTF-16 units but still counts as a simple
        // script here.
        QTest::newRow("outside the first plane") << QString::fromUtf8("\U0001D400 bold A") << false;
        QTest::newRow("Arabic") << QString::fromUtf8("سلام") << true;
        QTest::newRow("Hebrew in Latin") << QString::fromUtf8("Kerf שלום") << true;
        QTest::newRow("Devanagari") << QString::fromUtf8("नमस्ते") << true;
        QTest::newRow("combining mark") << QString::fromUtf8("e\u0301") << true;
        QTest::newRow("right-to-left mark") << QString::fromUtf8("a\u200Fb") << true;
    }
    void shapingFollowsTheText() {
        QFETCH(QString, text);
        QFETCH(bool, shaped);
        QCOMPARE(CaptionTypesetter::shapingFor(text) == CaptionTypesetter::Shaping::Shaped, shaped);
    }

    void tracingCountsAfterEveryCharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tracing");
        QTest::newRow("three letters, +10") << "abc" << 10;
        QTest::newRow("three letters, -100") << "abc" << -100;
        QTest::newRow("one letter, +5") << "W" << 5;
    }
    void tracingCountsAfterEveryCharacter() {
        QFETCH(QString, text);
        QFETCH(int, tracing);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(40);
        const CaptionTypesetter plain(font, 0);
        const CaptionTypesetter traced(font, tracing);
        // Tracing is added after every character, the last one included: "W" at +5 grows by 5, and
        // "abc" at -100 shrinks by 300.
        QCOMPARE(traced.width(text), plain.width(text) + int(text.size()) * tracing);
    }
};

QTEST_MAIN(TestCaptionLayout)
#include "tst_captionlayout.moc"
