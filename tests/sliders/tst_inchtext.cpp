/*
 * Checks inchText, which shows a pixel count as inches at 96 pixels per inch with two decimals, in
 * a given locale. A table pins chosen widths and heights, among them exact half-hundredth ties
 * that round to even. A loop recomputes every value from 47 to 960 with integer arithmetic alone.
 * A last test checks that the locale's decimal separator is used.
 */
#include "sliders/InchText.h"

#include <QTest>

// The blank's size in inches, as the status bar shows it.
class TestInchText : public QObject {
    Q_OBJECT
private slots:
    void inchText_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        QTest::newRow("widest") << 960 << "10.00";
        QTest::newRow("designed height") << 144 << "1.50";
        QTest::newRow("narrowest") << 96 << "1.00";
        QTest::newRow("lowest") << 47 << "0.49";
        QTest::newRow("highest") << 289 << "3.01";
        // 60 px is exactly 0.625 in. The tie 62.5 hundredths rounds to the even 62.
        QTest::newRow("tie 0.625 to even") << 60 << "0.62";
        QTest::newRow("tie 0.875 to even") << 84 << "0.88";
        QTest::newRow("tie 1.125 to even") << 108 << "1.12";
        QTest::newRow("tie 1.375 to even") << 132 << "1.38";
        QTest::newRow("tie 6.375 to even") << 612 << "6.38";
        QTest::newRow("just under ten") << 959 << "9.99";
        QTest::newRow("just over a tie") << 61 << "0.64";
    }
    void inchText() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        QCOMPARE(::inchText(pixels, QLocale::c()), text);
    }

    void everyWidthMatchesOneRoundingToHundredths() {
        // Over the sliders' ranges the two-step rounding equals one rounding with ties to even.
        for (int p = 47; p <= 960; ++p) {
            // For example, p = 61 gives 6100 / 96 = 63 with remainder 52. Since 2 * 52 = 104 > 96,
            // the result rounds up to 64, giving "0.64". For p = 60 the remainder is 48, an exact
            // half, and 62 is even, so it stays 62.
            const int remainderTimes96 = p * 100 % 96;
            int hundredths = p * 100 / 96;
            if (2 * remainderTimes96 > 96 || (2 * remainderTimes96 == 96 && hundredths % 2))
                ++hundredths;
            const QString expected =
                QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
            QCOMPARE(::inchText(p, QLocale::c()), expected);
        }
    }

    // Only the separator changes. 959 px is still 9.99 and 47 px still 0.49.
    void usesTheLocaleSeparator() {
        QCOMPARE(::inchText(959, QLocale(QLocale::German, QLocale::Germany)), QString("9,99"));
        QCOMPARE(::inchText(47, QLocale(QLocale::French, QLocale::France)), QString("0,49"));
    }
};

QTEST_GUILESS_MAIN(TestInchText)
#include "tst_inchtext.moc"
