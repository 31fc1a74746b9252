/*
 * Checks the typeface list builder with fixed inputs and a given locale, then the list built from
 * the fonts installed on the machine. Each data row passes its reported families and locale name
 * to buildScreenFonts and compares the whole returned list, order included.
 */
#include "ScreenFonts.h"

#include <QTest>

// The typeface list: "Default" plus the reported families, adjacent repeats dropped, sorted by locale.
class TestScreenFonts : public QObject {
    Q_OBJECT
private slots:
    void build_data() {
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("nothing installed") << QStringList{} << "en_US" << QStringList{"Default"};
        // Names that differ only in case count as repeats; the first spelling seen is the one
        // kept.
        QTest::newRow("adjacent repeats ignoring case")
            << QStringList{"Arial", "ARIAL", "arial", "Courier", "Courier"} << "en_US"
            << QStringList{"Arial", "Courier", "Default"};
        // Only neighbours in the reported order are compared, so the later ARIAL survives the
        // dropping step.
        QTest::newRow("repeats that were not adjacent stay")
            << QStringList{"Arial", "Courier", "ARIAL"} << "en_US"
            << QStringList{"Arial", "ARIAL", "Courier", "Default"};
        // Default is sorted in with the reported names rather than put first or last.
        QTest::newRow("Default among the D names")
            << QStringList{"Dutch", "Arial", "DejaVu Sans", "Zapf", "Decor", "dax"} << "en_US"
            << QStringList{"Arial", "dax", "Decor", "Default", "DejaVu Sans", "Dutch", "Zapf"};
        QTest::newRow("case ignored in the order")
            << QStringList{"zeta", "Alpha", "beta", "Gamma"} << "en_US"
            << QStringList{"Alpha", "beta", "Default", "Gamma", "zeta"};
        // Default goes in ahead of the reported names, so a first reported default is its adjacent
        // repeat and is dropped.
        QTest::newRow("a first name repeating Default")
            << QStringList{"default", "Arial"} << "en_US" << QStringList{"Arial", "Default"};
        // The same four names sort differently by locale: German collation puts the umlaut letters
        // beside their plain vowel, Swedish after z.
        QTest::newRow("German puts umlauts with their vowel")
            << QStringList{"Zapf", "\u00c4rlig", "Arial", "\u00e4lter"} << "de_DE"
            << QStringList{"\u00e4lter", "Arial", "\u00c4rlig", "Default", "Zapf"};
        QTest::newRow("Swedish puts them after z")
            << QStringList{"Zapf", "\u00c4rlig", "Arial", "\u00e4lter"} << "sv_SE"
            << QStringList{"Arial", "Default", "Zapf", "\u00e4lter", "\u00c4rlig"};
    }
    void build() {
        QFETCH(QStringList, reported);
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        QCOMPARE(buildScreenFonts(reported, QLocale(locale)), expected);
    }

    // Depends on the machine the test runs on: the named family must be installed.
    void installedFamiliesAreListed() {
        const QStringList fonts = screenFonts();
        QVERIFY(fonts.contains("Default"));
        QVERIFY(fonts.contains("Liberation Sans"));
        QVERIFY(fonts.size() >= 2);
    }
};

QTEST_MAIN(TestScreenFonts)
#include "tst_screenfonts.moc"
