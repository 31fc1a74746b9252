// The four option boxes, Font and Reset on the real window, with every dialog answered by the test.

#include "optionsfixture.h"
#include "waitbudget.h"

#include <QPushButton>
#include <QtTest>

#include <functional>

using Step = std::function<void(Ui::TForm1 &)>;
// Drives the main form through WindowFixture. Each test sets up widgets, snapshots patternState as
// lines of text, performs one action, and then compares the handler log kept by HandlerSpy with
// the lines that changed. No dialog appears for real: replies pushed onto the fixture's answers
// and fontAnswers supply the outcomes, and asked and fontDialogRuns record what was requested. The
// reset test uses the start-up snapshot as its target, and the last font test checks that the
// form's TFontDialog reopens with the font it accepted last. The metatype declaration lets Step, a
// callable taking the form's Ui, be a QTest column.
Q_DECLARE_METATYPE(Step)

using runtime::TFontDialog;

namespace {

// Both lines describe the same caption font and differ only in the colour field; a reset is
// expected to give the first where start-up shows the second.
const QString resetFont = QStringLiteral("font=Stencil Gothic h-107 s1 c0 p0 colff000008");
const QString startupFont = QStringLiteral("font=Stencil Gothic h-107 s1 c0 p0 col00000000");

// The lines of `after` that are not in `before`.
QStringList changedLines(const QStringList &before, const QStringList &after) {
    // Keeps the order of after and reports only lines that are new or altered; a line found only
    // in before is never reported. So a flip from CheckBox3=off to CheckBox3=on shows up as just
    // CheckBox3=on.
    QStringList changed;
    for (const QString &line : after)
        if (!before.contains(line))
            changed << line;
    return changed;
}

// Sets only the family and the point size; rows set any other field by hand.
TFontDialog::Choice choice(const QString &family, int points) {
    TFontDialog::Choice c;
    c.family = family;
    c.pointSize = points;
    return c;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void templates_data();
    void templates();
    void options_data();
    void options();
    void textOutlineFocus();
    void reset_data();
    void reset();
    void resetQuestion();
    void font_data();
    void font();
    void fontDialogRemembersLastAccepted();
};

// Shapes 2 to 5 are hidden caption templates, and each row gives the font text, outline effect and
// alignment one of them must carry. Shapes 4 and 5 share the default window font and differ only
// in alignment.
void OptionsTest::templates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("fx");
    QTest::addColumn<int>("alignment");

    const QString stencil = QStringLiteral("Stencil Gothic h-107 s1 c0 p0 colff000008");
    const QString window = QStringLiteral("MS Sans Serif h-11 s0 c1 p0 colff000008");
    QTest::newRow("2") << "LMDShapeControl2" << stencil << int(tdNone) << int(agCenter);
    QTest::newRow("3") << "LMDShapeControl3" << stencil << int(tdOutline) << int(agCenter);
    QTest::newRow("4") << "LMDShapeControl4" << window << int(tdNone) << int(agCenter);
    QTest::newRow("5") << "LMDShapeControl5" << window << int(tdNone) << int(agTopLeft);
}

void OptionsTest::templates() {
    QFETCH(QString, name);
    QFETCH(QString, font);
    QFETCH(int, fx);
    QFETCH(int, alignment);

    WindowFixture f;
    auto *shape = f.form().findChild<TLMDShapeControl *>(name);
    QVERIFY(shape);
    // isVisibleTo is checked against the form, so the template must stay hidden even in a shown
    // form.
    QVERIFY(!shape->isVisibleTo(&f.form()));
    QCOMPARE(fontText(shape->Caption().Font()), font);
    QCOMPARE(int(shape->Caption().FontFX().Style()), fx);
    QCOMPARE(int(shape->Caption().Alignment()), alignment);
}

// setup runs before the snapshot and the spy exist, and action runs under the spy. events is the
// handler log in call order, and changed is the list of new lines in patternState.
void OptionsTest::options_data() {
    QTest::addColumn<Step>("setup");
    QTest::addColumn<Step>("action");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("changed");

    const Step none = [](Ui::TForm1 &) {};
    const Step baseOn = [](Ui::TForm1 &ui) { ui.CheckBox3->setChecked(true); };
    const Step baseOff = [](Ui::TForm1 &ui) { ui.CheckBox3->setChecked(false); };
    // bar is the line Shape2 is expected to show when Base is on at the default sizes. The
    // smallest-blank row expects 48,57 66x30 instead, after ScrollBar2 and ScrollBar3 are lowered.
    const QString bar = QStringLiteral("Shape2=48,154 930x30 shown");

    QTest::newRow("Base on at square corners, outline off")
        << Step([](Ui::TForm1 &ui) { ui.CheckBox2->setChecked(false); }) << baseOn
        << QStringList{"CheckBox3 on"} << QStringList{"CheckBox1=off greyed", "CheckBox3=on", bar};
    // ScrollBar5 starts at 20. Its return to 0 and Text Outline switching off are logged before
    // CheckBox3's own handler, and the corners label reads 0 again.
    QTest::newRow("Base on forces square corners and filled letters")
        << Step([](Ui::TForm1 &ui) { ui.ScrollBar5->setValue(20); }) << baseOn
        << QStringList{"ScrollBar5 0", "CheckBox2 off", "CheckBox3 on"} << QStringList{"ScrollBar5=0 shown",
                                                                                       "CheckBox1=off greyed",
                                                                                       "CheckBox2=off",
                                                                                       "CheckBox3=on",
                                                                                       "round=0",
                                                                                       "fx=0",
                                                                                       bar,
                                                                                       "Label16=Corners: 0"};
    QTest::newRow("Base off keeps corners and outline")
        << Step([](Ui::TForm1 &ui) {
               ui.CheckBox3->setChecked(true);
               ui.ScrollBar5->setValue(30);
               ui.CheckBox2->setChecked(true);
           })
        << baseOff << QStringList{"CheckBox3 off"}
        << QStringList{"CheckBox1=off", "CheckBox3=off", "Shape2=hidden"};
    // With Multiline on, Base still turns the outline off, but CheckBox1 stays checked and only
    // becomes greyed.
    QTest::newRow("Base on under Multiline")
        << Step([](Ui::TForm1 &ui) { ui.CheckBox1->setChecked(true); }) << baseOn
        << QStringList{"CheckBox2 off", "CheckBox3 on"}
        << QStringList{"CheckBox1=on greyed", "CheckBox2=off", "CheckBox3=on", "fx=0", bar};
    QTest::newRow("Base on at the smallest blank") << Step([](Ui::TForm1 &ui) {
        ui.ScrollBar2->setValue(96);
        ui.ScrollBar3->setValue(47);
    }) << baseOn << QStringList{"CheckBox2 off", "CheckBox3 on"}
                                                   << QStringList{"CheckBox1=off greyed", "CheckBox2=off",
                                                                  "CheckBox3=on", "fx=0",
                                                                  "Shape2=48,57 66x30 shown"};
    QTest::newRow("Base on then off with a greyed Multiline")
        << Step([](Ui::TForm1 &ui) {
               ui.CheckBox1->setChecked(true);
               ui.CheckBox3->setChecked(true);
           })
        << baseOff << QStringList{"CheckBox3 off"}
        << QStringList{"CheckBox1=on", "CheckBox3=off", "Shape2=hidden"};
    // Multiline hides ScrollBar4 and ScrollBar6 but keeps their values; the next row shows them
    // again at the same 40 and 120 when it is switched off.
    QTest::newRow("Multiline on with offsets")
        << Step([](Ui::TForm1 &ui) {
               ui.ScrollBar6->setValue(120);
               ui.ScrollBar4->setValue(40);
           })
        << Step([](Ui::TForm1 &ui) { ui.CheckBox1->setChecked(true); }) << QStringList{"CheckBox1 on enabled"}
        << QStringList{"ScrollBar4=40 hidden",
                       "ScrollBar6=120 hidden",
                       "CheckBox1=on",
                       "multiline=1",
                       QStringLiteral("alignment=%1").arg(int(agCenter)),
                       "Label8=shown"};
    QTest::newRow("Multiline off brings the sliders back")
        << Step([](Ui::TForm1 &ui) {
               ui.ScrollBar6->setValue(120);
               ui.ScrollBar4->setValue(40);
               ui.CheckBox1->setChecked(true);
           })
        << Step([](Ui::TForm1 &ui) { ui.CheckBox1->setChecked(false); })
        << QStringList{"CheckBox1 off enabled"}
        << QStringList{"ScrollBar4=40 shown",
                       "ScrollBar6=120 shown",
                       "CheckBox1=off",
                       "multiline=0",
                       QStringLiteral("alignment=%1").arg(int(agTopLeft)),
                       "Label8=hidden"};
    QTest::newRow("Text Outline off") << none << Step([](Ui::TForm1 &ui) { ui.CheckBox2->setChecked(false); })
                                      << QStringList{"CheckBox2 off"} << QStringList{"CheckBox2=off", "fx=0"};
    QTest::newRow("Text Outline on again")
        << Step([](Ui::TForm1 &ui) { ui.CheckBox2->setChecked(false); })
        << Step([](Ui::TForm1 &ui) { ui.CheckBox2->setChecked(true); }) << QStringList{"CheckBox2 on"}
        << QStringList{"CheckBox2=on", "fx=1"};
    QTest::newRow("Page Outline off")
        << none << Step([](Ui::TForm1 &ui) { ui.CheckBox4->setChecked(false); })
        << QStringList{"CheckBox4 off"} << QStringList{"CheckBox4=off", "bevel=0"};
    QTest::newRow("Page Outline on again")
        << Step([](Ui::TForm1 &ui) { ui.CheckBox4->setChecked(false); })
        << Step([](Ui::TForm1 &ui) { ui.CheckBox4->setChecked(true); }) << QStringList{"CheckBox4 on"}
        << QStringList{"CheckBox4=on", "bevel=1"};
    // At start CheckBox2 is already on and CheckBox3 is off, so setting those same states emits no
    // toggle and nothing is logged.
    QTest::newRow("a box set to its own state runs nothing") << none << Step([](Ui::TForm1 &ui) {
        ui.CheckBox2->setChecked(true);
        ui.CheckBox3->setChecked(false);
    }) << QStringList{} << QStringList{};
}

void OptionsTest::options() {
    QFETCH(Step, setup);
    QFETCH(Step, action);
    QFETCH(QStringList, events);
    QFETCH(QStringList, changed);

    WindowFixture f;
    setup(f.ui());
    const QStringList before = patternState(f.ui());
    // The spy is created after setup, so only the handlers run by action are logged.
    HandlerSpy spy(f.ui());
    action(f.ui());
    QCOMPARE(spy.events, events);
    QCOMPARE(changedLines(before, patternState(f.ui())), changed);
}

void OptionsTest::textOutlineFocus() {
    WindowFixture f;
    // The window is shown and made active first so that the mouse clicks and focus changes take
    // effect.
    QVERIFY(f.showAndSettle());
    QVERIFY(waitbudget::windowActive(&f.form()));
    QCheckBox *box = f.ui().CheckBox2;
    // Clicking Text Outline off leaves focus on the box, while clicking it back on moves focus to
    // LMDEdit1.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.ui().LMDEdit1);
}

void OptionsTest::reset_data() {
    QTest::addColumn<Step>("setup");
    // answer is what the fixture returns to the Reset question: No changes nothing, while Yes and
    // NoButton both reset.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("events");

    const Step everything = [](Ui::TForm1 &ui) {
        ui.ScrollBar1->setValue(150);
        ui.ScrollBar2->setValue(500);
        ui.ScrollBar3->setValue(300);
        ui.ScrollBar4->setValue(12);
        ui.ScrollBar7->setValue(-5);
        ui.ScrollBar6->setValue(33);
        ui.CheckBox1->setChecked(true);
        ui.CheckBox3->setChecked(true);
        ui.ScrollBar5->setValue(25);
        ui.CheckBox4->setChecked(false);
        ui.LMDEdit1->setText(QStringLiteral("Ornella"));
        ui.LMDShapeControl1->Caption().Font().setColor(runtime::clRed);
    };
    // These are all the handlers a full reset drives, in the order they run: the sliders go back
    // to values such as 80, 960 and 144, then the boxes, then the text.
    const QStringList allEvents{"ScrollBar1 80", "ScrollBar2 960", "ScrollBar3 144",
                                "ScrollBar4 0",  "ScrollBar5 0",   "ScrollBar6 0",
                                "ScrollBar7 0",  "CheckBox3 off",  "CheckBox1 off enabled",
                                "CheckBox2 on",  "CheckBox4 on",   "LMDEdit1 Tamberlyn"};

    QTest::newRow("answered No") << everything << QMessageBox::No << QStringList{};
    QTest::newRow("every setting changed") << everything << QMessageBox::Yes << allEvents;
    QTest::newRow("a close-box result resets too") << everything << QMessageBox::NoButton << allEvents;
    // At the defaults a reset moves no widget, so nothing is logged.
    QTest::newRow("at the defaults") << Step([](Ui::TForm1 &) {}) << QMessageBox::Yes << QStringList{};
    QTest::newRow("Base and Multiline on") << Step([](Ui::TForm1 &ui) {
        ui.CheckBox1->setChecked(true);
        ui.CheckBox3->setChecked(true);
    }) << QMessageBox::Yes << QStringList{"CheckBox3 off", "CheckBox1 off enabled", "CheckBox2 on"};
    QTest::newRow("another text") << Step([](Ui::TForm1 &ui) {
        ui.LMDEdit1->setText(QStringLiteral("Ornella"));
    }) << QMessageBox::Yes << QStringList{"LMDEdit1 Tamberlyn"};
    QTest::newRow("letter size slider away from 80")
        << Step([](Ui::TForm1 &ui) { ui.ScrollBar1->setValue(150); }) << QMessageBox::Yes
        << QStringList{"ScrollBar1 80"};
    // Changing only the caption font runs no handler, so nothing is logged. The full comparison in
    // reset still expects the font to come back as resetFont.
    QTest::newRow("after an italic, underlined, red font at size 80") << Step([](Ui::TForm1 &ui) {
        runtime::TFont &font = ui.LMDShapeControl1->Caption().Font();
        font.setName(QStringLiteral("DejaVu Serif"));
        font.setHeight(-16);
        font.setStyle(runtime::fsItalic | runtime::fsUnderline);
        font.setCharset(runtime::DEFAULT_CHARSET);
        font.setColor(runtime::clRed);
    }) << QMessageBox::Yes << QStringList{};
}

void OptionsTest::reset() {
    QFETCH(Step, setup);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, events);

    WindowFixture f;
    f.form().show();
    QVERIFY(waitbudget::windowActive(&f.form()));
    // The start-up snapshot is the state a reset must reach, taken before setup changes anything.
    QStringList expected = patternState(f.ui());
    QVERIFY(expected.contains(startupFont));
    // The one difference from start-up: the letters take the system's window-text colour.
    expected.replace(expected.indexOf(startupFont), resetFont);

    setup(f.ui());
    // Focus is parked on CheckBox4 so the test can see that No leaves it there and that a reset
    // moves it to LMDEdit1.
    f.ui().CheckBox4->setFocus();
    const QStringList before = patternState(f.ui());
    HandlerSpy spy(f.ui());
    f.answers.push_back(answer);
    // The click handler is called directly with Button4 as the sender, and the question takes its
    // reply from f.answers.
    f.form().Button4Click(f.ui().Button4);

    // Exactly one question is asked for each answer, including the close-box result.
    QCOMPARE(f.asked.size(), size_t(1));
    QCOMPARE(spy.events, events);
    if (answer == QMessageBox::No) {
        QCOMPARE(patternState(f.ui()), before);
        QCOMPARE(QApplication::focusWidget(), f.ui().CheckBox4);
        return;
    }
    QCOMPARE(patternState(f.ui()), expected);
    QCOMPARE(QApplication::focusWidget(), f.ui().LMDEdit1);
}

void OptionsTest::resetQuestion() {
    WindowFixture f;
    f.answers.push_back(QMessageBox::No);
    // The menu action asks the same question as Button4; the No reply leaves the form alone while
    // each field of the recorded request is checked.
    f.ui().Reset1->trigger();
    QCOMPARE(f.asked.size(), size_t(1));
    const runtime::MessageRequest &q = f.asked.front();
    QCOMPARE(q.kind, runtime::MessageRequest::Kind::SystemBox);
    QCOMPARE(q.text, QStringLiteral("Are you sure you want to reset the pattern?"));
    QCOMPARE(q.caption, QStringLiteral("Pattern Reset"));
    QCOMPARE(q.icon, QMessageBox::Question);
    QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(q.defaultButton, QMessageBox::Yes);
    // No escape button and closeBoxAnswers false go with the real-box test, where neither Esc nor
    // the close box ends the question.
    QCOMPARE(q.escapeButton, QMessageBox::NoButton);
    QVERIFY(!q.closeBoxAnswers);
    QCOMPARE(q.owner, &f.form());
}

void OptionsTest::font_data() {
    QTest::addColumn<Step>("setup");
    // An empty optional makes the fixture's dialog cancel. The height follows the letter-size
    // slider, not the picked point size: at the default slider both the 8 pt and the 20 pt rows
    // expect h-107, and at 150 the 12 pt row expects h-200.
    QTest::addColumn<std::optional<TFontDialog::Choice>>("answer");
    QTest::addColumn<QStringList>("changed");

    TFontDialog::Choice red = choice(QStringLiteral("DejaVu Serif"), 20);
    red.italic = true;
    red.underline = true;
    red.colourPicked = true;
    red.colour = Qt::red;

    QTest::newRow("12 pt with the slider at 150")
        << Step([](Ui::TForm1 &ui) { ui.ScrollBar1->setValue(150); })
        << std::optional(choice(QStringLiteral("DejaVu Sans"), 12))
        << QStringList{"font=DejaVu Sans h-200 s0 c0 p0 colff000008"};
    // Without colourPicked the font takes the dialog's own colour, so the red set on the letters
    // beforehand is replaced.
    QTest::newRow("no colour picked: the dialog's, not the letters'")
        << Step([](Ui::TForm1 &ui) { ui.LMDShapeControl1->Caption().Font().setColor(runtime::clRed); })
        << std::optional(choice(QStringLiteral("DejaVu Sans"), 8))
        << QStringList{"font=DejaVu Sans h-107 s0 c0 p0 colff000008"};
    // Italic with underline is expected as s6, and the picked red as col000000ff.
    QTest::newRow("italic, underlined, red") << Step([](Ui::TForm1 &) {}) << std::optional(red)
                                             << QStringList{"font=DejaVu Serif h-107 s6 c0 p0 col000000ff"};
    QTest::newRow("cancelled") << Step([](Ui::TForm1 &ui) { ui.ScrollBar1->setValue(150); })
                               << std::optional<TFontDialog::Choice>() << QStringList{};
}

void OptionsTest::font() {
    QFETCH(Step, setup);
    QFETCH(std::optional<TFontDialog::Choice>, answer);
    QFETCH(QStringList, changed);

    WindowFixture f;
    setup(f.ui());
    const QStringList before = patternState(f.ui());
    HandlerSpy spy(f.ui());
    f.fontAnswers.push_back(answer);
    f.ui().Font1->trigger();
    // Font1 runs the font dialog once, and that run takes the one queued answer.
    QCOMPARE(f.fontDialogRuns, 1);
    // The slider is not moved, so neither its handler nor anything else runs.
    QCOMPARE(spy.events, QStringList{});
    QCOMPARE(changedLines(before, patternState(f.ui())), changed);
}

void OptionsTest::fontDialogRemembersLastAccepted() {
    WindowFixture f;
    QStringList opened;
    std::deque<std::optional<TFontDialog::Choice>> answers;
    // The hook logs the font each run opens with and pops one queued answer, accepting when the
    // answer holds a Choice. Three clicks on Button5 use up exactly the three queued answers.
    f.form().FontDialog1.setExecuteHook([&](const TFontDialog &dialog, TFontDialog::Choice &c) {
        opened << fontText(dialog.Font());
        const auto answer = answers.front();
        answers.pop_front();
        if (answer)
            c = *answer;
        return bool(answer);
    });
    TFontDialog::Choice bold = choice(QStringLiteral("DejaVu Sans Mono"), 14);
    bold.bold = true;
    answers = {bold, std::nullopt, std::nullopt};
    f.ui().Button5->click();
    // Renaming the caption font directly does not change what the next run opens with, because the
    // dialog keeps its own last accepted font.
    f.ui().LMDShapeControl1->Caption().Font().setName(QStringLiteral("Allerta Stencil"));
    f.ui().Button5->click();
    // A reset answered Yes leaves the dialog's font alone as well, so both later runs open with
    // DejaVu Sans Mono at 14 pt, read as h-19 s1.
    f.answers.push_back(QMessageBox::Yes);
    f.ui().Button4->click();
    f.ui().Button5->click();
    QCOMPARE(opened, (QStringList{"MS Sans Serif h-11 s0 c1 p0 colff000008",
                                  "DejaVu Sans Mono h-19 s1 c0 p0 colff000008",
                                  "DejaVu Sans Mono h-19 s1 c0 p0 colff000008"}));
}

int main(int argc, char **argv) {
    // Unlike the font dialog test, no typeface substitutions are installed before these tests run.
    runtime::Application app(argc, argv);
    OptionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_options.moc"
