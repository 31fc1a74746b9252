#include "captiontypesetter.h"

#include <QTest>

namespace {

// Ten pixels for every character: line widths are easy to tell.
int tenEach(QStringView text) {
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
        QTest::newRow("fits") << "aa bb" << 60 << QStringList{"aa bb"};
        QTest::newRow("exactly the width fits") << "aa bb" << 50 << QStringList{"aa bb"};
        QTest::newRow("one pixel short breaks") << "aa bb" << 49 << QStringList{"aa", "bb"};
        QTest::newRow("greedy") << "aa bb cc dd" << 55 << QStringList{"aa bb", "cc dd"};
        QTest::newRow("word wider than the line stays whole")
            << "Tamberlyn" << 30 << QStringList{"Tamberlyn"};
        QTest::newRow("long word between short ones")
            << "a Tamberlyn b" << 30 << QStringList{"a", "Tamberlyn", "b"};
        QTest::newRow("blanks at a break are dropped") << "aa   bb" << 40 << QStringList{"aa", "bb"};
        QTest::newRow("leading blanks kept") << "  aa" << 100 << QStringList{"  aa"};
        QTest::newRow("CR LF, CR and LF break") << "a\r\nb\rc\nd" << 100 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty line kept") << "a\n\nb" << 100 << QStringList{"a", "", "b"};
        QTest::newRow("empty text") << "" << 100 << QStringList{""};
        QTest::newRow("blank alone") << " " << 100 << QStringList{" "};
        QTest::newRow("no room at all") << "a b" << 0 << QStringList{"a", "b"};
    }
    void breakLines() {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(QStringList, lines);
        const std::vector<QString> got = ::breakLines(text, maxWidth, tenEach);
        QCOMPARE(QStringList(got.begin(), got.end()), lines);
    }

    void singleLineKeepsLineBreaksAsBlanks() {
        QCOMPARE(singleLine(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b c"));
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
        QCOMPARE(traced.width(text), plain.width(text) + int(text.size()) * tracing);
    }
};

QTEST_MAIN(TestCaptionLayout)
#include "tst_captionlayout.moc"
