/*
 * Tests the font viewer window through its handlers, its widgets and simulated keys and clicks:
 * the designed layout, how a list entry's face is applied to the sample box, how the input box and
 * slider feed the sample, and how a list error reaches the error box. Most tests build a Viewer,
 * which shows and activates the window and can swap the list for four fixed names, so expected
 * faces do not depend on the fonts installed. main installs an answerer that fails on any message
 * box; one test replaces it for a while and restores it.
 */
#include "ScreenFonts.h"
#include "TListBox.h"
#include "Unit1.h"
#include "ui_Unit1.h"

#include "runtime/application.h"
#include "runtime/exceptions.h"
#include "waitbudget.h"

#include <QSignalBlocker>
#include <QTest>

namespace {

// A box no test expects fails the test instead of waiting for a click that never comes.
QMessageBox::StandardButton failOnMessage(const runtime::MessageRequest &request) {
    // qFail marks the running test failed at this point; Ok is returned only so the code that
    // asked for the box can go on instead of blocking.
    QTest::qFail(qPrintable("unexpected message box: " + request.text), __FILE__, __LINE__);
    return QMessageBox::Ok;
}

// Entry 0 is Default, so index 0 tests the default face and indexes 1 to 3 name real families, as
// the applyStep rows expect.
const QStringList fixedFonts{"Default", "DejaVu Sans", "Liberation Serif", "Liberation Mono"};

// A shown, activated viewer window whose list holds a fixed set of entries.
struct Viewer {
    TForm1 form;
    // Declared after form, so it is bound only once form has been built.
    Ui::TForm1 &ui = form.ui();

    Viewer() {
        form.show();
        // The first activation selects and applies entry 0, which firstActivationAppliesEntryZero
        // checks.
        QVERIFY(waitbudget::windowActive(&form));
    }
    void useFixedFonts(int selected) {
        // Signals are blocked so that clearing, refilling and selecting fire no handler; the
        // sample is left as it was until a test applies the entry itself. An index of -1 leaves
        // nothing selected.
        const QSignalBlocker blocker(ui.ListBox1);
        ui.ListBox1->clear();
        ui.ListBox1->addItems(fixedFonts);
        ui.ListBox1->setItemIndex(selected);
    }
};

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void designedWindow() {
        TForm1 form;
        QCOMPARE(form.windowTitle(), QString("Font Viewer"));
        QCOMPARE(form.size(), QSize(857, 283));
        // Equal minimum and maximum sizes make the window's size fixed.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.pos(), QPoint(518, 392));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
        QCOMPARE(form.font().family(), QString("MS Sans Serif"));
        QCOMPARE(form.font().pixelSize(), 11); // 8 points, in whole pixels
        Ui::TForm1 &ui = form.ui();
        QCOMPARE(ui.ListBox1->geometry(), QRect(8, 56, 193, 217));
        QCOMPARE(ui.Edit1->geometry(), QRect(208, 56, 641, 217));
        QCOMPARE(ui.Edit2->geometry(), QRect(8, 16, 193, 21));
        QCOMPARE(ui.ScrollBar1->geometry(), QRect(208, 16, 641, 33));
        QCOMPARE(ui.Edit1->text(), QString("Tamberlyn"));
        QCOMPARE(ui.Edit1->font().pointSize(), 48);
        QCOMPARE(ui.Edit2->text(), QString("Font Viewer"));
        QCOMPARE(ui.ScrollBar1->minimum(), 24);
        QCOMPARE(ui.ScrollBar1->maximum(), 100);
        QCOMPARE(ui.ScrollBar1->value(), 48);
        // Nothing is selected, nothing applied, until the first activation.
        QCOMPARE(ui.ListBox1->itemIndex(), -1);
    }

    void listHoldsTheScreenFonts() {
        TForm1 form;
        QStringList listed;
        // The comparison includes order, so the list must equal screenFonts() exactly, Default
        // entry included.
        for (int i = 0; i < form.ui().ListBox1->count(); ++i)
            listed << form.ui().ListBox1->item(i)->text();
        QCOMPARE(listed, screenFonts());
    }

    void firstActivationAppliesEntryZero() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        QVERIFY(ui.ListBox1->hasFocus());
        QCOMPARE(ui.ListBox1->itemIndex(), 0);
        const QString first = ui.ListBox1->item(0)->text();
        // The Default entry maps to the window's designed face; any other entry's text is used as
        // the family name.
        const QString expectedFace = first == "Default" ? QString("MS Sans Serif") : first;
        // The sample takes the input box's designed text, not its own designed text.
        QCOMPARE(ui.Edit1->text(), QString("Font Viewer"));
        QCOMPARE(ui.Edit1->font().family(), expectedFace);
        QCOMPARE(ui.Edit1->font().pointSize(), 48);
    }

    void laterActivationsKeepEverything() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(2);
        viewer.form.ListBox1Click();
        ui.Edit1->setText("typed into the sample");
        // Leaving for another window and coming back must not apply again: the typed sample and
        // entry 2's face stay.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(waitbudget::windowActive(&other));
        viewer.form.activateWindow();
        QVERIFY(waitbudget::windowActive(&viewer.form));
        QVERIFY(ui.ListBox1->hasFocus());
        QCOMPARE(ui.ListBox1->itemIndex(), 2);
        QCOMPARE(ui.Edit1->text(), QString("typed into the sample"));
        QCOMPARE(ui.Edit1->font().family(), QString("Liberation Serif"));
    }

    void applyStep_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("face");
        QTest::newRow("Default stands for the default face") << 0 << "Font Viewer"
                                                             << "MS Sans Serif";
        QTest::newRow("a family") << 1 << "Font Viewer"
                                  << "DejaVu Sans";
        // The face comes from the entry, put in the box before the input's text.
        QTest::newRow("input naming another face") << 3 << "Liberation Serif"
                                                   << "Liberation Mono";
        QTest::newRow("empty input") << 2 << ""
                                     << "Liberation Serif";
    }
    void applyStep() {
        QFETCH(int, entry);
        QFETCH(QString, input);
        QFETCH(QString, face);
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(entry);
        // Size 72 and bold are set first, to show that applying changes only the family and the
        // text.
        ui.ScrollBar1->setValue(72);
        QFont bold = ui.Edit1->font();
        bold.setBold(true);
        ui.Edit1->setFont(bold);
        {
            // Blocked so that the input's change handler does not copy the text into the sample
            // already; only the later ListBox1Click may do it.
            const QSignalBlocker blocker(ui.Edit2);
            ui.Edit2->setText(input);
        }
        viewer.form.ListBox1Click();
        QCOMPARE(ui.Edit1->text(), input);
        QCOMPARE(ui.Edit1->font().family(), face);
        QCOMPARE(ui.Edit1->font().pointSize(), 72);
        QVERIFY(ui.Edit1->font().bold());
        // The focus-entry handler is the same step.
        ui.Edit1->setText("something else");
        viewer.form.ListBox1Enter();
        QCOMPARE(ui.Edit1->text(), input);
        QCOMPARE(ui.Edit1->font().family(), face);
    }

    void userSelectionApplies_codeSelectionDoesNot() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(0);
        viewer.form.ListBox1Click();
        // A selection made from code changes the index but applies nothing; only key and mouse
        // selection run the handler, so the face stays the default one.
        ui.ListBox1->setItemIndex(2);
        QCOMPARE(ui.Edit1->font().family(), QString("MS Sans Serif"));
        // Down from entry 2 selects entry 3 and applies its family.
        QTest::keyClick(ui.ListBox1, Qt::Key_Down);
        QCOMPARE(ui.ListBox1->itemIndex(), 3);
        QCOMPARE(ui.Edit1->font().family(), QString("Liberation Mono"));
        const QRect second = ui.ListBox1->visualItemRect(ui.ListBox1->item(1));
        QTest::mouseClick(ui.ListBox1->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(ui.ListBox1->itemIndex(), 1);
        QCOMPARE(ui.Edit1->font().family(), QString("DejaVu Sans"));
    }

    void userCannotClearTheSelection() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(1);
        const QRect selected = ui.ListBox1->visualItemRect(ui.ListBox1->item(1));
        // Three gestures that could clear a selection: Ctrl+click on the selected row, Ctrl+Space,
        // and a click near the bottom below the four rows. Each must leave index 1.
        QTest::mouseClick(ui.ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier, selected.center());
        QCOMPARE(ui.ListBox1->itemIndex(), 1);
        QTest::keyClick(ui.ListBox1, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(ui.ListBox1->itemIndex(), 1);
        QTest::mouseClick(ui.ListBox1->viewport(), Qt::LeftButton, {}, QPoint(5, ui.ListBox1->height() - 8));
        QCOMPARE(ui.ListBox1->itemIndex(), 1);
    }

    void reEntryReplacesTypedSample_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        // Both keys move the focus onto the list, whose focus-entry handler puts the input's text
        // back in the sample.
        QTest::newRow("back from the sample box") << "Edit1" << int(Qt::Key_Backtab);
        QTest::newRow("on from the slider") << "ScrollBar1" << int(Qt::Key_Tab);
    }
    void reEntryReplacesTypedSample() {
        QFETCH(QString, from);
        QFETCH(int, key);
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(1);
        viewer.form.ListBox1Click();
        ui.Edit1->setFocus(Qt::TabFocusReason);
        // Appending to the sample makes it differ from the input, so the restore can be seen.
        QTest::keyClicks(ui.Edit1, " typed");
        QVERIFY(ui.Edit1->text() != ui.Edit2->text());
        auto *control = viewer.form.findChild<QWidget *>(from);
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key(key));
        QVERIFY(ui.ListBox1->hasFocus());
        QCOMPARE(ui.Edit1->text(), QString("Font Viewer"));
        QCOMPARE(ui.Edit1->font().family(), QString("DejaVu Sans"));
    }

    void inputChangesSampleAtEveryKeystroke() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(1);
        viewer.form.ListBox1Click();
        ui.ScrollBar1->setValue(30);
        ui.Edit2->setFocus(Qt::TabFocusReason);
        // Clearing the input empties the sample at once, so the loop starts from an empty string.
        ui.Edit2->clear();
        QCOMPARE(ui.Edit1->text(), QString());
        const QString typed = "Ab 9";
        // After each single key the sample equals the typed prefix, e.g. "Ab" after A and b, while
        // the face and the size 30 set above stay.
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(ui.Edit2, typed.mid(i, 1));
            QCOMPARE(ui.Edit1->text(), typed.left(i + 1));
            QCOMPARE(ui.Edit1->font().family(), QString("DejaVu Sans"));
            QCOMPARE(ui.Edit1->font().pointSize(), 30);
        }
    }

    // The slider's range of 24 to 100 clamps each request: 10 becomes 24 and 250 becomes 100, and
    // the font size follows the clamped value.
    void sliderSetsOnlyTheSize_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("size");
        QTest::newRow("lowest") << 24 << 24;
        QTest::newRow("below the lowest") << 10 << 24;
        QTest::newRow("middle") << 73 << 73;
        QTest::newRow("highest") << 100 << 100;
        QTest::newRow("above the highest") << 250 << 100;
    }
    void sliderSetsOnlyTheSize() {
        QFETCH(int, requested);
        QFETCH(int, size);
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(2);
        viewer.form.ListBox1Click();
        ui.Edit1->setText("kept");
        ui.ScrollBar1->setValue(requested);
        QCOMPARE(ui.ScrollBar1->value(), size);
        QCOMPARE(ui.Edit1->font().pointSize(), size);
        QCOMPARE(ui.Edit1->font().family(), QString("Liberation Serif"));
        QCOMPARE(ui.Edit1->text(), QString("kept"));
    }

    void sliderKeysStopAtTheEnds() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        ui.ScrollBar1->setFocus(Qt::TabFocusReason);
        // End then Right stays at 100; Home then Left stays at 24; one more Right gives 25, a step
        // of 1.
        QTest::keyClick(ui.ScrollBar1, Qt::Key_End);
        QTest::keyClick(ui.ScrollBar1, Qt::Key_Right);
        QCOMPARE(ui.Edit1->font().pointSize(), 100);
        QTest::keyClick(ui.ScrollBar1, Qt::Key_Home);
        QTest::keyClick(ui.ScrollBar1, Qt::Key_Left);
        QCOMPARE(ui.Edit1->font().pointSize(), 24);
        QTest::keyClick(ui.ScrollBar1, Qt::Key_Right);
        QCOMPARE(ui.Edit1->font().pointSize(), 25);
    }

    void applyWithoutSelectionRaisesListError() {
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        // An index of -1 leaves the list without a selection for the handler to read.
        viewer.useFixedFonts(-1);
        ui.Edit1->setText("unchanged");
        const QString face = ui.Edit1->font().family();
        try {
            // Called directly, the handler throws EListError naming the index; the checks after
            // the catch show the sample's text and face are untouched.
            viewer.form.ListBox1Click();
            QFAIL("no error raised");
        } catch (const runtime::EListError &error) {
            QCOMPARE(error.message(), QString("List index out of bounds (-1)"));
        }
        QCOMPARE(ui.Edit1->text(), QString("unchanged"));
        QCOMPARE(ui.Edit1->font().family(), face);
    }

    void listErrorReachesTheErrorBox() {
        auto *app = runtime::Application::instance();
        QList<runtime::MessageRequest> seen;
        // Records boxes instead of failing, while the error is provoked; failOnMessage is put back
        // right after the key press.
        app->messages().setAnswerer([&](const runtime::MessageRequest &request) {
            seen << request;
            return QMessageBox::Ok;
        });
        Viewer viewer;
        Ui::TForm1 &ui = viewer.ui;
        viewer.useFixedFonts(-1);
        ui.ScrollBar1->setFocus(Qt::TabFocusReason);
        // Tab from the slider enters the list with nothing selected; the window shows the
        // resulting error as a box, so nothing is thrown out of keyClick.
        QTest::keyClick(ui.ScrollBar1, Qt::Key_Tab);
        app->messages().setAnswerer(failOnMessage);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].kind, runtime::MessageRequest::Kind::ErrorBox);
        // The box's caption is the application title.
        QCOMPARE(seen[0].caption, app->title());
        QCOMPARE(seen[0].text, QString("List index out of bounds (-1)"));
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        // The viewer goes on.
        const QRect third = ui.ListBox1->visualItemRect(ui.ListBox1->item(2));
        // A later click on entry 2 applies it as usual, showing that the window keeps working
        // after the error.
        QTest::mouseClick(ui.ListBox1->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(ui.Edit1->font().family(), QString("Liberation Serif"));
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    // Runs once, before any test builds a window.
    runtime::installTypefaceSubstitutions();
    // Any box a test does not expect fails it; only listErrorReachesTheErrorBox replaces this
    // answerer, and it puts it back.
    app.messages().setAnswerer(failOnMessage);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
