/*
 * Drives the real designer form built by WindowFixture, made fresh for each test in init and
 * dropped in cleanup, which also resets the default locale. roleOf ties each of the seven sliders
 * to its status label and to a getter and setter on the shape display, so a test can preset a
 * marker and see whether a handler ran. PaintWatch filters the display's paint events to tell a
 * redraw inside a handler from a later one, and thumbCentre finds where to press to drag. The
 * hot-key tests call the form's handlers and read the message requests the fixture records in
 * asked.
 */
#include "windowfixture.h"

#include "TLMDGlobalHotKey.h"
#include "TLMDShapeControl.h"
#include "waitbudget.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What each slider drives: its status label and the display property it writes.
struct SliderRole {
    // Object name of the QScrollBar, looked up on the form.
    const char *slider;
    const char *label;
    // read and write reach the display property the slider drives. write lets a test plant a
    // marker that only the handler would overwrite.
    std::function<int(TLMDShapeControl &)> read;
    std::function<void(TLMDShapeControl &, int)> write;
};

// A linear search over a static table built on first use. An unknown name ends the whole run
// through qFatal instead of returning.
const SliderRole &roleOf(const QString &slider) {
    static const SliderRole roles[] = {
        {"ScrollBar1", "Label13", [](TLMDShapeControl &d) { return d.Caption().Font().Size(); },
         [](TLMDShapeControl &d, int v) { d.Caption().Font().setSize(v); }},
        {"ScrollBar2", "Label7", [](TLMDShapeControl &d) { return d.Width(); },
         [](TLMDShapeControl &d, int v) { d.setWidth(v); }},
        {"ScrollBar3", "Label9", [](TLMDShapeControl &d) { return d.Height(); },
         [](TLMDShapeControl &d, int v) { d.setHeight(v); }},
        {"ScrollBar4", "Label14", [](TLMDShapeControl &d) { return int(d.Caption().FontFX().PosY()); },
         [](TLMDShapeControl &d, int v) { d.Caption().FontFX().setPosY(quint16(v)); }},
        {"ScrollBar5", "Label16", [](TLMDShapeControl &d) { return d.RoundPercent(); },
         [](TLMDShapeControl &d, int v) { d.setRoundPercent(v); }},
        {"ScrollBar6", "Label15", [](TLMDShapeControl &d) { return int(d.Caption().FontFX().PosX()); },
         [](TLMDShapeControl &d, int v) { d.Caption().FontFX().setPosX(quint16(v)); }},
        {"ScrollBar7", "Label12", [](TLMDShapeControl &d) { return d.Caption().FontFX().Tracing(); },
         [](TLMDShapeControl &d, int v) { d.Caption().FontFX().setTracing(v); }},
    };
    for (const SliderRole &r : roles) {
        if (slider == QLatin1String(r.slider))
            return r;
    }
    qFatal("no slider %s", qPrintable(slider));
}

// Marks a label and the display so that a handler that runs shows up, and one that does not leaves both.
const QString untouched = QStringLiteral("untouched");
// 77 matches no stored value in changeRule's rows. A display still reading 77 therefore proves no
// handler wrote the property.
constexpr int untouchedValue = 77;

// Counts the paints of a widget and records what the status label said at each.
class PaintWatch : public QObject {
public:
    // Installs itself as an event filter on the watched widget for as long as it lives.
    PaintWatch(QWidget *watched, QLabel *label) : m_label(label) { watched->installEventFilter(this); }
    int paints = 0;
    QStringList labelAtPaint;
    std::function<void()> onPaint;

protected:
    // Counts each paint, records the label's text at that moment, and then runs onPaint. Returning
    // false lets the paint go on as usual.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            labelAtPaint << m_label->text();
            if (onPaint)
                onPaint();
        }
        return false;
    }

private:
    QLabel *m_label;
};

// Fills the same style option a scroll bar paints with, so the style reports where the thumb is.
// Its centre is the point where a press grabs the thumb.
QPoint thumbCentre(QScrollBar *bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
        .center();
}

} // namespace

// The seven sliders, their status labels, the base-strip preview and the hot-key handlers, in
// a real designer window on the offscreen platform.
class TestSliders : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<WindowFixture> f;
    // Looks the widget up by object name. Returns null when the form has none by that name.
    QScrollBar *bar(const QString &name) { return f->form().findChild<QScrollBar *>(name); }
    QLabel *label(const QString &name) { return f->form().findChild<QLabel *>(name); }
    TLMDShapeControl &display() { return *f->ui().LMDShapeControl1; }
    // Tests that need focus, keys or mouse work call this first. The form must be the active
    // window for these to take effect.
    void showWindow() {
        f->form().show();
        f->form().activateWindow();
        QVERIFY(waitbudget::windowActive(&f->form()));
    }

private slots:
    void init() { f = std::make_unique<WindowFixture>(); }
    void cleanup() {
        f.reset();
        // commaLocale changes the default locale, and each later test needs the C locale back.
        QLocale::setDefault(QLocale::c());
    }

    // Nothing ran while the window was built: the designed texts and the preview's designed place.
    void designedStateStandsUntilFirstChange() {
        const std::pair<const char *, const char *> texts[] = {
            {"Label13", "Font Size: 80"}, {"Label7", "10.00"},    {"Label9", "1.50"},
            {"Label14", "VPos: 0"},       {"Label15", "HPos: 0"}, {"Label12", "Kern: 0"},
            {"Label16", "Corners: 0"}};
        for (const auto &[name, text] : texts)
            QCOMPARE(label(name)->text(), QString(text));
        // The preview rule checked below would place the bar at y 154 (144 + 10). The designed 160
        // shows that no width or height handler ran while the form was built.
        QCOMPARE(f->ui().Shape2->geometry(), QRect(48, 160, 930, 30));
        QVERIFY(!f->ui().Shape2->isVisibleTo(&f->form()));
    }

    // Clamp, compare, store, then the handler once; a value that clamps to the stored one runs nothing.
    void changeRule_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text"); // the label afterwards; `untouched` when no handler ran

        QTest::newRow("letter size 80 to 80") << "ScrollBar1" << 80 << 80 << 80 << untouched;
        // 5 clamps to the minimum 10. That differs from the stored 80, so the handler runs once
        // with 10.
        QTest::newRow("letter size 5 from 80") << "ScrollBar1" << 80 << 5 << 10 << "Font Size: 10";
        // Here the stored value is already 10, so the clamped 5 equals it and nothing runs.
        QTest::newRow("letter size 5 from 10") << "ScrollBar1" << 10 << 5 << 10 << untouched;
        QTest::newRow("letter size 999") << "ScrollBar1" << 80 << 999 << 200 << "Font Size: 200";
        QTest::newRow("letter size 120") << "ScrollBar1" << 80 << 120 << 120 << "Font Size: 120";
        // 108 px is 1.125 in, a tie that rounds to the even 1.12.
        QTest::newRow("width 108") << "ScrollBar2" << 960 << 108 << 108 << "1.12";
        QTest::newRow("width 0 clamps to 96") << "ScrollBar2" << 960 << 0 << 96 << "1.00";
        QTest::newRow("width 959") << "ScrollBar2" << 960 << 959 << 959 << "9.99";
        QTest::newRow("height 47") << "ScrollBar3" << 144 << 47 << 47 << "0.49";
        QTest::newRow("height 1000 clamps to 289") << "ScrollBar3" << 144 << 1000 << 289 << "3.01";
        QTest::newRow("height 144 to 144") << "ScrollBar3" << 144 << 144 << 144 << untouched;
        QTest::newRow("vertical -7 from 50") << "ScrollBar4" << 50 << -7 << 0 << "VPos: 0";
        QTest::newRow("vertical -7 from 0") << "ScrollBar4" << 0 << -7 << 0 << untouched;
        QTest::newRow("vertical 300") << "ScrollBar4" << 0 << 300 << 300 << "VPos: 300";
        QTest::newRow("horizontal 500") << "ScrollBar6" << 0 << 500 << 500 << "HPos: 500";
        // 501 clamps to the maximum 500, which equals the stored value, so no handler runs.
        QTest::newRow("horizontal 501 from 500") << "ScrollBar6" << 500 << 501 << 500 << untouched;
        QTest::newRow("kerning left end") << "ScrollBar7" << 0 << -100 << -100 << "Kern: -100";
        QTest::newRow("kerning -500") << "ScrollBar7" << 0 << -500 << -100 << "Kern: -100";
        QTest::newRow("kerning middle") << "ScrollBar7" << -100 << 0 << 0 << "Kern: 0";
        QTest::newRow("corners 100") << "ScrollBar5" << 0 << 100 << 100 << "Corners: 100";
        QTest::newRow("corners -1 from 40") << "ScrollBar5" << 40 << -1 << 0 << "Corners: 0";
    }
    void changeRule() {
        QFETCH(QString, slider);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, stored);
        QFETCH(QString, text);
        const SliderRole &role = roleOf(slider);
        QScrollBar *s = bar(slider);
        // Setting from may itself run the handler, which is why the markers are planted only after
        // it.
        s->setValue(from);
        QCOMPARE(s->value(), from);

        label(role.label)->setText(untouched);
        // The display gets the marker value. If the next change runs the handler, the handler
        // overwrites both the marker and the label.
        role.write(display(), untouchedValue);
        s->setValue(to);

        QCOMPARE(s->value(), stored);
        QCOMPARE(label(role.label)->text(), text);
        // With no handler, the display still holds 77. Otherwise it holds the clamped value.
        QCOMPARE(role.read(display()), text == untouched ? untouchedValue : stored);
    }

    // Each label reads its slider's value in full, also where the display takes fewer bits.
    void labelsAndDisplayFollowEverySlider_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter size") << "ScrollBar1" << 57 << "Font Size: 57";
        QTest::newRow("width") << "ScrollBar2" << 612 << "6.38";
        QTest::newRow("height") << "ScrollBar3" << 132 << "1.38";
        QTest::newRow("vertical") << "ScrollBar4" << 299 << "VPos: 299";
        QTest::newRow("horizontal") << "ScrollBar6" << 257 << "HPos: 257";
        QTest::newRow("kerning") << "ScrollBar7" << -37 << "Kern: -37";
        QTest::newRow("corners") << "ScrollBar5" << 99 << "Corners: 99";
    }
    void labelsAndDisplayFollowEverySlider() {
        QFETCH(QString, slider);
        QFETCH(int, value);
        QFETCH(QString, text);
        const SliderRole &role = roleOf(slider);
        bar(slider)->setValue(value);
        QCOMPARE(label(role.label)->text(), text);
        QCOMPARE(role.read(display()), value);
        // The other labels keep their designed texts.
        int changed = 0;
        // Each row's text differs from every designed text, so exactly one label should match it:
        // the slider's own.
        for (const char *name : {"Label13", "Label7", "Label9", "Label14", "Label15", "Label12", "Label16"})
            changed += label(name)->text() == text ? 1 : 0;
        QCOMPARE(changed, 1);
    }

    // The letter size draws the display inside its handler, after the size and before the label.
    void letterSizeRedrawsAtOnce() {
        showWindow();
        // Flushes the paints from showing the window, so the watch counts only what the change
        // causes.
        QCoreApplication::processEvents();
        PaintWatch watch(&display(), label("Label13"));
        int sizeAtPaint = 0;
        // Records the size the display holds while it paints. This proves the size was stored
        // before the redraw.
        watch.onPaint = [&] { sizeAtPaint = display().Caption().Font().Size(); };
        f->ui().ScrollBar1->setValue(123);
        QCOMPARE(watch.paints, 1);
        QCOMPARE(sizeAtPaint, 123);
        // At the paint the label still reads the designed 80. So the redraw comes between storing
        // the size and setting the label.
        QCOMPARE(watch.labelAtPaint, QStringList{"Font Size: 80"});
        QCOMPARE(label("Label13")->text(), QString("Font Size: 123"));
    }

    // The other properties draw at the next paint, not inside the handler.
    void otherSlidersRedrawLater() {
        showWindow();
        QCoreApplication::processEvents();
        PaintWatch watch(&display(), label("Label12"));
        f->ui().ScrollBar7->setValue(-20);
        f->ui().ScrollBar5->setValue(50);
        // Right after the handlers no paint has happened. TRY_VERIFY then lets the event loop
        // deliver the pending paint.
        QCOMPARE(watch.paints, 0);
        TRY_VERIFY(watch.paints > 0);
    }

    // The preview bar sits 35 pixels above the blank's bottom and 30 pixels narrower, hidden or shown.
    void baseStripPreviewFollowsTheBlank_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("bar");
        // Rule: x stays 48, y is the height + 10, and the width is the slider's width - 30. For
        // example, 500 × 144 gives 470 wide at y 154.
        QTest::newRow("width 500") << 500 << 144 << QRect(48, 154, 470, 30);
        QTest::newRow("largest") << 960 << 289 << QRect(48, 299, 930, 30);
        QTest::newRow("smallest") << 96 << 47 << QRect(48, 57, 66, 30);
        QTest::newRow("height only") << 960 << 200 << QRect(48, 210, 930, 30);
    }
    void baseStripPreviewFollowsTheBlank() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, bar);
        Ui::TForm1 &ui = f->ui();
        ui.ScrollBar2->setValue(width);
        ui.ScrollBar3->setValue(height);
        QCOMPARE(ui.Shape2->geometry(), bar);
        // CheckBox3 is still off here, so the bar has moved while hidden.
        QVERIFY(!ui.Shape2->isVisibleTo(&f->form()));

        ui.CheckBox3->setChecked(true);
        QVERIFY(ui.Shape2->isVisibleTo(&f->form()));
        QCOMPARE(ui.Shape2->geometry(), bar);

        // Shown, it follows too.
        ui.ScrollBar2->setValue(width == 960 ? 900 : width + 1);
        QCOMPARE(ui.Shape2->width(), ui.ScrollBar2->value() - 30);
        QCOMPARE(ui.Shape2->y(), height + 10);
    }

    // The blank's labels take the user's decimal separator; the designed texts keep their point.
    void commaLocale() {
        // The fixture is rebuilt after the German default is set, so the whole form is created
        // under it.
        f.reset();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        f = std::make_unique<WindowFixture>();
        // The designed texts keep their point, because no handler has run yet.
        QCOMPARE(label("Label7")->text(), QString("10.00"));
        QCOMPARE(label("Label9")->text(), QString("1.50"));
        f->ui().ScrollBar2->setValue(959);
        QCOMPARE(label("Label7")->text(), QString("9,99"));
        // Only the width changed, so the height label keeps its designed point.
        QCOMPARE(label("Label9")->text(), QString("1.50"));
        f->ui().ScrollBar3->setValue(47);
        QCOMPARE(label("Label9")->text(), QString("0,49"));
    }

    // Keys step by one, page keys too, Home and End go to the ends; past an end nothing runs.
    void keyboardOperation_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Right") << "ScrollBar1" << 80 << int(Qt::Key_Right) << 81;
        QTest::newRow("Down") << "ScrollBar1" << 80 << int(Qt::Key_Down) << 81;
        QTest::newRow("Left") << "ScrollBar1" << 80 << int(Qt::Key_Left) << 79;
        QTest::newRow("Up") << "ScrollBar1" << 80 << int(Qt::Key_Up) << 79;
        // The page step is one, so page keys move by one like the arrows.
        QTest::newRow("Page Down") << "ScrollBar2" << 500 << int(Qt::Key_PageDown) << 501;
        QTest::newRow("Page Up") << "ScrollBar2" << 500 << int(Qt::Key_PageUp) << 499;
        QTest::newRow("Home") << "ScrollBar7" << 30 << int(Qt::Key_Home) << -100;
        QTest::newRow("End") << "ScrollBar3" << 144 << int(Qt::Key_End) << 289;
        QTest::newRow("Right at the right end") << "ScrollBar5" << 100 << int(Qt::Key_Right) << 100;
        // 500 is the horizontal slider's maximum. The value does not change and no handler runs.
        QTest::newRow("Page Down at the right end") << "ScrollBar6" << 500 << int(Qt::Key_PageDown) << 500;
        QTest::newRow("Left at the left end") << "ScrollBar4" << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Home at the left end") << "ScrollBar7" << -100 << int(Qt::Key_Home) << -100;
    }
    void keyboardOperation() {
        QFETCH(QString, slider);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        showWindow();
        QScrollBar *s = bar(slider);
        s->setValue(from);
        s->setFocus();
        TRY_VERIFY(s->hasFocus());
        const SliderRole &role = roleOf(slider);
        label(role.label)->setText(untouched);
        QTest::keyClick(s, Qt::Key(key));
        QCOMPARE(s->value(), to);
        // The label keeps the marker exactly when the key left the value unchanged.
        QCOMPARE(label(role.label)->text() == untouched, to == from);
        if (to != from)
            QCOMPARE(role.read(display()), to);
    }

    // Arrow buttons and the trough move by one.
    void mouseClicks_data() {
        // 4 px from either end hits an arrow button, and 30 px hits the trough. At 80 the thumb
        // lies between both trough points.
        QTest::addColumn<int>("x"); // from the slider's left end; negative: from its right end
        QTest::addColumn<int>("to");
        QTest::newRow("left arrow") << 4 << 79;
        QTest::newRow("right arrow") << -4 << 81;
        QTest::newRow("trough left of the thumb") << 30 << 79;
        QTest::newRow("trough right of the thumb") << -30 << 81;
    }
    void mouseClicks() {
        QFETCH(int, x);
        QFETCH(int, to);
        showWindow();
        QScrollBar *s = f->ui().ScrollBar1;
        // A negative x counts back from the slider's right edge.
        const QPoint at(x >= 0 ? x : s->width() + x, s->height() / 2);
        QTest::mouseClick(s, Qt::LeftButton, {}, at);
        QCOMPARE(s->value(), to);
        QCOMPARE(label("Label13")->text(), QStringLiteral("Font Size: %1").arg(to));
    }

    // Dragging the thumb runs the handler at every new position, and the letters are drawn each time.
    void draggingFollowsTheThumb() {
        showWindow();
        QScrollBar *s = f->ui().ScrollBar1;
        PaintWatch watch(&display(), label("Label13"));
        // The press point is taken before the thumb moves. Each move is measured from it.
        const QPoint start = thumbCentre(s);
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        int last = s->value();
        int steps = 0;
        // Twelve moves of 5 px. Each must raise the value, update the label and the display size,
        // and add exactly one paint, so the drawing happens inside each handler run.
        for (int dx = 5; dx <= 60; dx += 5) {
            QTest::mouseMove(s, start + QPoint(dx, 0));
            QVERIFY2(s->value() > last, qPrintable(QString::number(s->value())));
            last = s->value();
            ++steps;
            QCOMPARE(label("Label13")->text(), QStringLiteral("Font Size: %1").arg(last));
            QCOMPARE(display().Caption().Font().Size(), last);
            QCOMPARE(watch.paints, steps);
        }
        // Releasing at the last point neither changes the value nor paints again.
        QTest::mouseRelease(s, Qt::LeftButton, {}, start + QPoint(60, 0));
        QCOMPARE(s->value(), last);
        QCOMPARE(watch.paints, steps);
    }

    // Each hot key's component carries its value, is active, and its key focuses its slider.
    void hotKeys_data() {
        QTest::addColumn<int>("component");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("slider");
        // The component number picks the object named LMDGlobalHotKey plus that number. value is
        // what hotKey() reports for it.
        QTest::newRow("Ctrl+F") << 1 << 16454 << "ScrollBar1";
        QTest::newRow("Ctrl+W") << 2 << 16471 << "ScrollBar2";
        QTest::newRow("Ctrl+H") << 3 << 16456 << "ScrollBar3";
        QTest::newRow("Ctrl+T") << 4 << 16468 << "ScrollBar4";
        QTest::newRow("Ctrl+P") << 5 << 16464 << "ScrollBar6";
        QTest::newRow("Ctrl+K") << 6 << 16459 << "ScrollBar7";
        QTest::newRow("Ctrl+C") << 7 << 16451 << "ScrollBar5";
    }
    void hotKeys() {
        QFETCH(int, component);
        QFETCH(int, value);
        QFETCH(QString, slider);
        showWindow();
        auto *key =
            f->form().findChild<TLMDGlobalHotKey *>(QStringLiteral("LMDGlobalHotKey%1").arg(component));
        QVERIFY(key);
        QCOMPARE(int(key->hotKey()), value);
        QVERIFY(key->isActive());
        // No X11 here: nothing registered, and no complaint either.
        QVERIFY(!key->isRegistered());

        f->ui().LMDEdit1->setFocus();
        TRY_VERIFY(f->ui().LMDEdit1->hasFocus());
        const int before = bar(slider)->value();
        // Emitted directly, so the handler runs at once. The bits that the 0x1FFF mask keeps are
        // what the component passes as the key.
        emit key->keyDown(quint16(value & 0x1FFF), Qt::ControlModifier);
        QCOMPARE(f->form().focusWidget(), bar(slider));
        TRY_VERIFY(bar(slider)->hasFocus());
        // The key only moves the focus. The value stays as it was, and no message box is asked
        // for.
        QCOMPARE(bar(slider)->value(), before);
        QVERIFY(f->asked.empty());
    }

    // A hidden or disabled slider cannot take the focus: the error box, and nothing else changes.
    void focusRefused_data() {
        QTest::addColumn<int>("component");
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+T, slider hidden") << 4 << "hide ScrollBar4";
        QTest::newRow("Ctrl+P under Multiline") << 5 << "Multiline";
        QTest::newRow("Ctrl+T under Multiline") << 4 << "Multiline";
        QTest::newRow("Ctrl+F, slider disabled") << 1 << "disable ScrollBar1";
        QTest::newRow("Ctrl+K, panel disabled") << 6 << "disable Panel2";
        QTest::newRow("Ctrl+C, panel hidden") << 7 << "hide Panel2";
    }
    void focusRefused() {
        QFETCH(int, component);
        QFETCH(QString, how);
        showWindow();
        Ui::TForm1 &ui = f->ui();
        // Takes the widget name after the verb. For "Multiline" the target is not used, and the
        // refusal goes through CheckBox1 instead.
        QWidget *target = f->form().findChild<QWidget *>(how.section(' ', 1));
        // refuse(true) makes the slider unable to take the focus, and refuse(false) undoes exactly
        // that change.
        const auto refuse = [&](bool on) {
            if (how == "Multiline")
                ui.CheckBox1->setChecked(on);
            else if (how.startsWith("hide"))
                target->setVisible(!on);
            else
                target->setEnabled(!on);
        };
        refuse(true);
        ui.LMDEdit1->setFocus();
        TRY_VERIFY(ui.LMDEdit1->hasFocus());
        const int size = display().Caption().Font().Size();
        const int width = display().Width();

        // Delivered as the component delivers a press: posted, so an error goes to the error box.
        auto *key =
            f->form().findChild<TLMDGlobalHotKey *>(QStringLiteral("LMDGlobalHotKey%1").arg(component));
        // TRY_COMPARE below spins the event loop until this queued call has run and its error box
        // has been recorded.
        QMetaObject::invokeMethod(
            key, [key] { emit key->keyDown(quint16(key->hotKey() & 0x1FFF), Qt::ControlModifier); },
            Qt::QueuedConnection);
        TRY_COMPARE(f->asked.size(), size_t(1));
        const runtime::MessageRequest &box = f->asked.front();
        QCOMPARE(box.text, QString("Cannot focus a disabled or invisible window."));
        QCOMPARE(box.caption, QString("Marlwick Kerfline"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The focus stays on the edit, and neither display property read here changed.
        QCOMPARE(f->form().focusWidget(), ui.LMDEdit1);
        QCOMPARE(display().Caption().Font().Size(), size);
        QCOMPARE(display().Width(), width);

        // The program goes on: once the slider can take the focus again, the same key works.
        refuse(false);
        // Now emitted directly. With the refusal undone, the focus moves to a slider and no second
        // box is asked for.
        emit key->keyDown(quint16(key->hotKey() & 0x1FFF), Qt::ControlModifier);
        QVERIFY(f->form().focusWidget() != ui.LMDEdit1);
        QVERIFY(qobject_cast<QScrollBar *>(f->form().focusWidget()));
        QCOMPARE(f->asked.size(), size_t(1));
    }

    // Multiline off again: the same keys focus their sliders.
    void positionKeysWorkAfterMultiline() {
        showWindow();
        // Multiline is turned on and then off again before the position keys are tried.
        f->ui().CheckBox1->setChecked(true);
        f->ui().CheckBox1->setChecked(false);
        // Calls the form's handler directly, as the component's key press would.
        f->form().LMDGlobalHotKey4KeyDown(f->form().LMDGlobalHotKey4);
        QCOMPARE(f->form().focusWidget(), f->ui().ScrollBar4);
        f->form().LMDGlobalHotKey5KeyDown(f->form().LMDGlobalHotKey5);
        QCOMPARE(f->form().focusWidget(), f->ui().ScrollBar6);
    }

    // Another window in front: the slider becomes the window's active control, without an error.
    void focusWhileAnotherWindowIsActive() {
        showWindow();
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(waitbudget::windowActive(&other));
        // The form is not the active window, so the slider becomes its focus widget without having
        // the keyboard yet. It gets the focus once the form is activated again.
        f->form().LMDGlobalHotKey2KeyDown(f->form().LMDGlobalHotKey2);
        QCOMPARE(f->form().focusWidget(), f->ui().ScrollBar2);
        QVERIFY(f->asked.empty());
        f->form().activateWindow();
        TRY_VERIFY(f->ui().ScrollBar2->hasFocus());
    }

    // Minimised: no error and no restore.
    void focusWhileMinimised() {
        showWindow();
        f->form().showMinimized();
        TRY_VERIFY(f->form().isMinimized());
        // processEvents lets any queued restore or error run before the window's state is checked.
        f->form().LMDGlobalHotKey1KeyDown(f->form().LMDGlobalHotKey1);
        QCoreApplication::processEvents();
        QVERIFY(f->form().isMinimized());
        QCOMPARE(f->form().focusWidget(), f->ui().ScrollBar1);
        QVERIFY(f->asked.empty());
    }

    // Behind a modal dialog: the slider is chosen for later, the dialog keeps the keyboard.
    void focusBehindModalDialog() {
        showWindow();
        QDialog dialog(&f->form());
        auto *edit = new QLineEdit(&dialog);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(waitbudget::windowActive(&dialog));
        TRY_VERIFY(edit->hasFocus());

        f->form().LMDGlobalHotKey6KeyDown(f->form().LMDGlobalHotKey6);
        QCoreApplication::processEvents();
        QVERIFY(f->asked.empty());
        // The slider is the form's chosen focus widget, but the modal dialog keeps both the
        // keyboard and the active window until it is accepted.
        QCOMPARE(f->form().focusWidget(), f->ui().ScrollBar7);
        QVERIFY(edit->hasFocus());
        QCOMPARE(QApplication::activeWindow(), &dialog);

        dialog.accept();
        f->form().activateWindow();
        TRY_VERIFY(f->ui().ScrollBar7->hasFocus());
    }

    // A Reset by code runs every slider's handler that really changes, to its end.
    void chainsFromCodeRunToTheirEnd() {
        Ui::TForm1 &ui = f->ui();
        ui.ScrollBar1->setValue(150);
        ui.ScrollBar2->setValue(300);
        ui.ScrollBar7->setValue(-5);
        // Label9 gets a marker. The height is already 144, so resetting it should not run its
        // handler.
        label("Label9")->setText(untouched);
        // Button4 sets the sliders back by code, and each slider whose value really changes runs
        // its handler to the end.
        ui.Button4->click();
        QCOMPARE(label("Label13")->text(), QString("Font Size: 80"));
        QCOMPARE(label("Label7")->text(), QString("10.00"));
        QCOMPARE(label("Label12")->text(), QString("Kern: 0"));
        // With the width back at 960 and the height at 144, the rule gives a bar 930 wide at y
        // 154.
        QCOMPARE(ui.Shape2->geometry(), QRect(48, 154, 930, 30));
        // The height did not change, so its handler did not run.
        QCOMPARE(label("Label9")->text(), untouched);
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestSliders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sliders.moc"
