/*
 * Tests the property rules of TLMDShapeControl and runtime::TFont. These cover conversions between
 * point size and negative character height, name cutting, change notices, colour resolution, value
 * ranges, class defaults, and how writes turn into redraws. Font tests count calls of the
 * setOnChange callback to show that only real changes notify, and that Assign or assignQFont
 * notify once for several attributes. The redraw tests put a CountingDisplay in a shown panel and
 * wait for exposure and the first paints. They then reset the counter before making the writes
 * under test.
 */
#include "patternfixture.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QPaintEvent>
#include <QTest>

namespace {

// Counts the display's paints.
class CountingDisplay : public TLMDShapeControl {
public:
    using TLMDShapeControl::TLMDShapeControl;
    // Public so a test can read it and set it back to zero after the first paints of a newly shown
    // window.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override {
        ++paints;
        TLMDShapeControl::paintEvent(event);
    }
};

} // namespace

// Property rules of the display and its caption font: compare, store, one redraw per paint.
class TestDisplayProperties : public QObject {
    Q_OBJECT
private slots:
    // Every row fits height = -round(points × 96 / 72): 80 pt gives 106.67, rounded to 107, and 8
    // pt gives 10.67, rounded to 11.
    void sizeToHeight_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        QTest::newRow("80 pt") << 80 << -107;
        QTest::newRow("10 pt") << 10 << -13;
        QTest::newRow("200 pt") << 200 << -267;
        QTest::newRow("8 pt") << 8 << -11;
        QTest::newRow("1 pt") << 1 << -1;
    }
    void sizeToHeight() {
        QFETCH(int, points);
        QFETCH(int, height);
        runtime::TFont font;
        font.setSize(points);
        QCOMPARE(font.Height(), height);
        QCOMPARE(font.Size(), points);
    }

    // The reverse rows fit points = round(-height × 72 / 96): -107 gives 80.25, so 80, and -13
    // gives 9.75, so 10.
    void heightToSize_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("-107") << -107 << 80;
        QTest::newRow("-11") << -11 << 8;
        QTest::newRow("-13") << -13 << 10;
        // -2 gives exactly 1.5, and the expected 2 shows that the half is rounded up rather than
        // cut to 1.
        QTest::newRow("-2: a half rounds away from zero") << -2 << 2;
        QTest::newRow("-267") << -267 << 200;
    }
    void heightToSize() {
        QFETCH(int, height);
        QFETCH(int, points);
        runtime::TFont font;
        font.setHeight(height);
        QCOMPARE(font.Size(), points);
    }

    void negativeHeightIsTheCharacterHeight() {
        runtime::TFont font;
        font.setName(QStringLiteral("DejaVu Sans"));
        font.setHeight(-107);
        // A negative height is carried into the Qt font as a pixel size of the same magnitude.
        QCOMPARE(font.toQFont().pixelSize(), 107);
    }

    void fontName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("notices");
        QTest::newRow("ordinary") << "Liberation Sans"
                                  << "Liberation Sans" << 1;
        // Names are kept to 31 characters: 31 pass unchanged, and 32 lose the last one, each still
        // with one notice.
        QTest::newRow("31 characters") << QString(31, u'x') << QString(31, u'x') << 1;
        QTest::newRow("32 characters cut") << QString(32, u'x') << QString(31, u'x') << 1;
        // An empty name leaves the stored name alone and sends no notice, as does writing the name
        // already held; the kept value shows the name a new TFont starts with.
        QTest::newRow("empty ignored") << ""
                                       << "MS Sans Serif" << 0;
        QTest::newRow("same name") << "MS Sans Serif"
                                   << "MS Sans Serif" << 0;
    }
    void fontName() {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        QFETCH(int, notices);
        runtime::TFont font;
        int heard = 0;
        font.setOnChange([&] { ++heard; });
        font.setName(name);
        QCOMPARE(font.Name(), kept);
        QCOMPARE(heard, notices);
    }

    void assigningAFontCopiesEveryAttribute() {
        runtime::TFont source;
        source.setName(QStringLiteral("Stencil Gothic"));
        source.setHeight(-107);
        source.setStyle(runtime::fsBold | runtime::fsItalic);
        source.setColor(runtime::clRed);
        source.setCharset(runtime::ANSI_CHARSET);
        source.setPitch(runtime::fpFixed);
        runtime::TFont target;
        int heard = 0;
        target.setOnChange([&] { ++heard; });
        // Six attributes differ from a fresh font, yet the callback runs once, so Assign gathers
        // its writes into a single notice.
        target.Assign(source);
        QCOMPARE(heard, 1);
        QCOMPARE(target.Name(), source.Name());
        QCOMPARE(target.Height(), -107);
        QCOMPARE(target.Style(), runtime::fsBold | runtime::fsItalic);
        QCOMPARE(target.Color(), runtime::clRed);
        QCOMPARE(target.Charset(), runtime::ANSI_CHARSET);
        QCOMPARE(target.Pitch(), runtime::fpFixed);
        // A second Assign from an equal source changes nothing and sends no notice.
        target.Assign(source);
        QCOMPARE(heard, 1);
    }

    void fontFromTheFontChooser() {
        QFont chosen(QStringLiteral("Liberation Serif"));
        chosen.setPointSize(12);
        chosen.setItalic(true);
        chosen.setUnderline(true);
        runtime::TFont font;
        int heard = 0;
        font.setOnChange([&] { ++heard; });
        // The Qt point size 12 becomes height -16 by the same rounding as setSize, and italic and
        // underline map to their style flags. The colour comes from the second argument, since a
        // QFont carries none.
        font.assignQFont(chosen, runtime::clRed);
        QCOMPARE(font.Name(), QStringLiteral("Liberation Serif"));
        QCOMPARE(font.Height(), -16);
        QCOMPARE(font.Size(), 12);
        QCOMPARE(font.Style(), runtime::fsItalic | runtime::fsUnderline);
        QCOMPARE(font.Color(), runtime::clRed);
        font.assignQFont(chosen, runtime::clRed);
        QCOMPARE(heard, 1);
    }

    // A long family from the chooser is cut as a stored name is: never half of a two-unit character.
    void chooserFamilyIsCutAsAStoredName_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kept");
        const QString thirty = QString(30, u'a');
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("plain") << QString(40, u'a') << QString(31, u'a');
        // Thirty letters plus a pair make 32 units, and a cut at 31 would split the pair, so the
        // whole pair goes and 30 remain. In the next row the pair fills units 30 and 31, so it
        // stays and only the b is cut.
        QTest::newRow("two units across the cut") << thirty + emoji << thirty;
        QTest::newRow("two units before the cut")
            << QString(29, u'a') + emoji + u'b' << QString(29, u'a') + emoji;
    }
    void chooserFamilyIsCutAsAStoredName() {
        QFETCH(QString, family);
        QFETCH(QString, kept);
        runtime::TFont font;
        font.assignQFont(QFont(family), runtime::clRed);
        QCOMPARE(font.Name(), kept);
        // cutName must give the same result, so names from the chooser and names set directly
        // follow one rule.
        QCOMPARE(font.Name(), runtime::TFont::cutName(family));
    }

    void systemColoursFollowThePalette() {
        const QPalette saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
        QGuiApplication::setPalette(palette);
        // System colours are looked up in the application palette when resolved, not fixed when
        // the constant is made.
        QCOMPARE(runtime::clWindowText.resolve(), QColor(1, 2, 3));
        // The palette is application-wide, so it is set back before the fixed colours are checked
        // and before later tests draw.
        QGuiApplication::setPalette(saved);
        QCOMPARE(runtime::clMedGray.resolve(), QColor(0xA0, 0xA0, 0xA4));
        QCOMPARE(runtime::clTeal.resolve(), QColor(0, 0x80, 0x80));
    }

    void rangesAreKept() {
        TLMDShapeControl display;
        // RoundPercent is clamped to 0..100 and the bevel width to at most 50, with out-of-range
        // writes taken as the nearest limit.
        display.setRoundPercent(150);
        QCOMPARE(display.RoundPercent(), 100);
        display.setRoundPercent(-3);
        QCOMPARE(display.RoundPercent(), 0);
        display.Bevel().setWidth(80);
        QCOMPARE(display.Bevel().Width(), 50);
    }

    void classDefaults() {
        TLMDShapeControl display;
        QCOMPARE(display.Width(), 30);
        QCOMPARE(display.Height(), 30);
        QCOMPARE(display.RoundPercent(), 33);
        QCOMPARE(display.Bevel().Width(), 2);
        QCOMPARE(display.Bevel().Color(), runtime::clBlack);
        QCOMPARE(display.Caption().Alignment(), agCenter);
        QCOMPARE(display.Caption().MultiLine(), false);
        QCOMPARE(display.Caption().FontFX().Style(), tdNone);
        QCOMPARE(display.Caption().FontFX().ShadowDepth(), 1);
        QCOMPARE(display.Caption().FontFX().Tracing(), 0);
    }

    // Writes of every kind; each a real change.
    void manyChangesGiveOneRedraw_data() {
        QTest::addColumn<bool>("realChanges");
        QTest::newRow("changes") << true;
        QTest::newRow("equal values") << false;
    }
    void manyChangesGiveOneRedraw() {
        QFETCH(bool, realChanges);
        QWidget panel;
        panel.resize(1030, 360);
        auto *display = new CountingDisplay(&panel);
        designPattern(*display);
        panel.show();
        // Paints caused by showing the window are let through first: the wait for exposure, at
        // least one paint, then 20 ms more. Only after that is the counter cleared, so only the
        // writes below are counted.
        QVERIFY(waitbudget::windowExposed(&panel));
        TRY_VERIFY(display->paints > 0);
        QTest::qWait(20);
        display->paints = 0;

        // A second display with the same pattern supplies the font for Assign. With real changes
        // its name differs; otherwise Assign copies a font equal to the display's own.
        TLMDShapeControl other;
        designPattern(other);
        // In the equal-values case every write repeats a value the test expects designPattern to
        // have set, so none may schedule a paint. setMultiLine and setAlignment take one value in
        // both cases.
        if (realChanges)
            other.Caption().Font().setName(QStringLiteral("Liberation Sans"));
        display->Caption().setCaption(realChanges ? QStringLiteral("Kerf") : QStringLiteral("Tamberlyn"));
        display->Caption().Font().setSize(realChanges ? 40 : 80);
        display->Caption().Font().Assign(other.Caption().Font());
        display->Caption().FontFX().setStyle(realChanges ? tdNone : tdOutline);
        display->Caption().FontFX().setPosX(realChanges ? 10 : 0);
        display->Caption().FontFX().setPosY(realChanges ? 10 : 0);
        display->Caption().FontFX().setTracing(realChanges ? 5 : 0);
        display->Caption().setMultiLine(false);
        display->Caption().setAlignment(agTopLeft);
        display->setRoundPercent(realChanges ? 20 : 0);
        display->Bevel().setWidth(realChanges ? 0 : 1);
        QCOMPARE(display->paints, 0); // nothing is drawn in the middle of a handler
        // The writes only schedule a redraw; letting the event loop run shows that all of them
        // together cause a single paint, or none when nothing changed.
        QTest::qWait(100);
        QCOMPARE(display->paints, realChanges ? 1 : 0);
    }

    void repaintDrawsAtOnce() {
        QWidget panel;
        panel.resize(1030, 360);
        auto *display = new CountingDisplay(&panel);
        designPattern(*display);
        panel.show();
        QVERIFY(waitbudget::windowExposed(&panel));
        QTest::qWait(20);
        display->paints = 0;
        display->Caption().Font().setSize(120);
        // Repaint paints without going back to the event loop: the counter reads 1 straight after
        // the call, with no wait.
        display->Repaint();
        QCOMPARE(display->paints, 1);
    }

    void sizeChangeTakesTheNewSizeAtTheNextDrawing() {
        TLMDShapeControl display;
        designPattern(display, QString());
        display.setRoundPercent(50);
        (void)display.RenderBitmap();
        display.setWidth(96);
        display.setHeight(47);
        const QImage image = display.RenderBitmap();
        QCOMPARE(image.size(), QSize(96, 47));
        // c = 50 x 47 div 100 = 23: the straight edge starts 11 pixels in.
        QVERIFY(isWhite(image.pixel(10, 0)));
        QVERIFY(isBlack(image.pixel(11, 0)));
        QVERIFY(isBlack(image.pixel(84, 0)));
        QVERIFY(isWhite(image.pixel(85, 0)));
    }
};

// The runtime application object is made before the test object, so every widget and palette call
// in the slots has an application to work with.
int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestDisplayProperties test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displayproperties.moc"
