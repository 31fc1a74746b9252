// The pattern display and the pattern-text box as the designer window builds and wires them.

#include "windowfixture.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <map>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // Filters all events of the given widget but counts only Paint events addressed to it.
    explicit PaintCounter(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, paints included, go on to the widget unchanged.
        return false;
    }

private:
    QWidget *m_widget;
};

// Lets every pending paint happen, so that a count starts from a quiet window.
void settle() {
    // Five rounds of event processing with 10 ms waits, about 50 ms in total, so updates that were
    // queued or deferred have run before a count or check begins.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// The box as FormPaint leaves it: the focus in the box, all of its text selected.
bool boxFocusedAndAllSelected(TForm1 &form) {
    // All conditions must hold. Empty text reads as false, so an empty box never counts as all
    // selected. For "Tamberlyn" the caret must be at 9.
    TLMDEdit *box = form.ui().LMDEdit1;
    return form.focusWidget() == box && box->selectionStart() == 0 && box->selectedText() == box->text() &&
           !box->text().isEmpty() && box->cursorPosition() == box->text().size();
}

// Takes the focus and the selection away from the box, as a user clicking elsewhere would.
void leaveBox(TForm1 &form, QWidget *focus) {
    // Clearing the selection and putting the caret at 2 makes a later FormPaint run visible. When
    // focus is the box itself, the box keeps the focus but loses the selection.
    form.ui().LMDEdit1->deselect();
    form.ui().LMDEdit1->setCursorPosition(2);
    focus->setFocus(Qt::OtherFocusReason);
}

using Reading = std::function<QVariant(Ui::TForm1 &)>;

// Maps each property name used by the designedValues rows to a reader of the built Ui. Colours are
// read as qint64 of value() and enums as int, to match the row types. It is built once, on the
// first call, and at() throws for a name that is not in the table.
const std::map<QString, Reading> &readings() {
    static const std::map<QString, Reading> table = {
        {"Left", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->x(); }},
        {"Top", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->y(); }},
        {"Width", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Width(); }},
        {"Height", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Height(); }},
        {"Parent", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->parentWidget()->objectName(); }},
        {"Shape", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Shape()); }},
        {"RoundPercent", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->RoundPercent(); }},
        {"Bevel.Width", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Bevel().Width(); }},
        {"Bevel.Color", [](Ui::TForm1 &ui) { return qint64(ui.LMDShapeControl1->Bevel().Color().value()); }},
        {"Bevel.Style", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Bevel().Style()); }},
        {"Shadow.Style", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Shadow().Style()); }},
        {"Color", [](Ui::TForm1 &ui) { return qint64(ui.LMDShapeControl1->Color().value()); }},
        {"Caption", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().Caption(); }},
        {"Alignment", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Caption().Alignment()); }},
        {"MultiLine", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().MultiLine(); }},
        {"Font.Name", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().Font().Name(); }},
        {"Font.Height", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().Font().Height(); }},
        {"Font.Size", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().Font().Size(); }},
        {"Font.Bold",
         [](Ui::TForm1 &ui) {
             // Compares the whole style set with bold alone, so bold together with any other style
             // reads as false.
             return ui.LMDShapeControl1->Caption().Font().Style() == runtime::TFontStyles(runtime::fsBold);
         }},
        {"Font.Charset", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Caption().Font().Charset()); }},
        {"Font.Color",
         [](Ui::TForm1 &ui) { return qint64(ui.LMDShapeControl1->Caption().Font().Color().value()); }},
        {"FontFX.Style", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Caption().FontFX().Style()); }},
        {"FontFX.ShadowDepth",
         [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().FontFX().ShadowDepth(); }},
        {"FontFX.LightDepth",
         [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->Caption().FontFX().LightDepth(); }},
        {"FontFX.Tracing",
         [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Caption().FontFX().Tracing()); }},
        {"FontFX.PosX", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Caption().FontFX().PosX()); }},
        {"FontFX.PosY", [](Ui::TForm1 &ui) { return int(ui.LMDShapeControl1->Caption().FontFX().PosY()); }},
        {"Hint", [](Ui::TForm1 &ui) { return ui.LMDShapeControl1->toolTip(); }},
        {"Box.Text", [](Ui::TForm1 &ui) { return ui.LMDEdit1->Text(); }},
        {"Box.Alignment",
         [](Ui::TForm1 &ui) { return int(ui.LMDEdit1->alignment() & Qt::AlignHorizontal_Mask); }},
        {"Box.ReadOnly", [](Ui::TForm1 &ui) { return ui.LMDEdit1->isReadOnly(); }},
        {"Box.EchoMode", [](Ui::TForm1 &ui) { return int(ui.LMDEdit1->echoMode()); }},
    };
    return table;
}

} // namespace

class TestWindowDisplay : public QObject {
    Q_OBJECT
private slots:
    // Each row is named after its property key, and the expected value uses the same type its
    // reader returns: int, qint64, QString or bool.
    void designedValues_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char *property, const QVariant &expected) {
            QTest::newRow(property) << QString::fromLatin1(property) << expected;
        };
        row("Left", 35);
        row("Top", 45);
        row("Width", 960);
        row("Height", 144);
        row("Parent", QStringLiteral("Panel1"));
        row("Shape", int(stRoundRect));
        row("RoundPercent", 0);
        row("Bevel.Width", 1);
        row("Bevel.Color", qint64(runtime::clBlack.value()));
        row("Bevel.Style", int(sbNormal));
        row("Shadow.Style", int(hssNone));
        row("Color", qint64(runtime::clMedGray.value()));
        row("Caption", QStringLiteral("Tamberlyn"));
        row("Alignment", int(agTopLeft));
        row("MultiLine", false);
        row("Font.Name", QStringLiteral("Stencil Gothic"));
        row("Font.Height", -107);
        row("Font.Size", 80);
        row("Font.Bold", true);
        row("Font.Charset", int(runtime::ANSI_CHARSET));
        row("Font.Color", qint64(runtime::clBlack.value()));
        row("FontFX.Style", int(tdOutline));
        row("FontFX.ShadowDepth", 0);
        row("FontFX.LightDepth", 0);
        row("FontFX.Tracing", 0);
        row("FontFX.PosX", 0);
        row("FontFX.PosY", 0);
        row("Hint",
            QStringLiteral("This is the pattern display port. What you see here is what will print."));
        row("Box.Text", QStringLiteral("Tamberlyn"));
        row("Box.Alignment", int(Qt::AlignHCenter));
        row("Box.ReadOnly", false);
        row("Box.EchoMode", int(QLineEdit::Normal));
    }
    void designedValues() {
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        WindowFixture f;
        // A fresh fixture per row, so each reading comes from a newly built window.
        const QVariant actual = readings().at(property)(f.ui());
        QCOMPARE(actual, expected);
    }

    // Building the window runs no handler: the designed text is the display's own.
    void constructionRunsNoChange() {
        WindowFixture f;
        // The display caption already equals the box text right after building, with no handler
        // call in between.
        QVERIFY(f.asked.empty());
        QCOMPARE(f.ui().LMDShapeControl1->Caption().Caption(), f.ui().LMDEdit1->Text());
    }

    // The box has no length limit: a long pattern text reaches the display whole.
    void longTextIsNotCut() {
        WindowFixture f;
        const QString text(40000, u'W');
        f.ui().LMDEdit1->setText(text);
        QCOMPARE(f.ui().LMDEdit1->Text().size(), text.size());
        QCOMPARE(f.ui().LMDShapeControl1->Caption().Caption(), text);
    }

    // Typed and assigned text both reach the display, and many changes before a paint give one redraw.
    void textReachesDisplay_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed") << true << "Abc";
        QTest::newRow("typed blank and ampersand") << true << "A & B";
        QTest::newRow("assigned") << false << "Oakhurst";
        QTest::newRow("assigned empty") << false << "";
    }
    // The typed path focuses the box and selects all, so the keystrokes replace "Tamberlyn". The
    // assigned path sets "Interim" first, so there are two changes before any paint.
    void textReachesDisplay() {
        QFETCH(bool, typed);
        QFETCH(QString, text);
        WindowFixture f;
        TForm1 &form = f.form();
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        settle();
        PaintCounter paints(f.ui().LMDShapeControl1);
        TLMDEdit *box = f.ui().LMDEdit1;
        if (typed) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        } else {
            box->setText(QStringLiteral("Interim"));
            box->setText(text);
        }
        QCOMPARE(box->Text(), text);
        QCOMPARE(f.ui().LMDShapeControl1->Caption().Caption(), text);
        // Nothing is drawn in the middle of the changes.
        QCOMPARE(paints.count, 0);
        TRY_COMPARE(paints.count, 1);
        settle();
        QCOMPARE(paints.count, 1);
    }

    // An equal text changes nothing: no change handler, no redraw.
    void equalTextChangesNothing() {
        // The display's caption is changed directly, which draws once. The box then gets its
        // current text again, which must emit no change, so the caption keeps "Elsewhere".
        WindowFixture f;
        TForm1 &form = f.form();
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        settle();
        PaintCounter paints(f.ui().LMDShapeControl1);
        // The display is told something else behind the box's back; the box's equal text must not undo it.
        f.ui().LMDShapeControl1->Caption().setCaption(QStringLiteral("Elsewhere"));
        TRY_COMPARE(paints.count, 1);
        settle();
        f.ui().LMDEdit1->setText(QStringLiteral("Tamberlyn"));
        QCOMPARE(f.ui().LMDShapeControl1->Caption().Caption(), QStringLiteral("Elsewhere"));
        // The handler itself: the display's equal caption draws nothing again.
        f.ui().LMDShapeControl1->Caption().setCaption(QStringLiteral("Tamberlyn"));
        TRY_COMPARE(paints.count, 2);
        settle();
        // The change handler is called directly, with nullptr as sender. It copies "Tamberlyn"
        // onto a caption that already equals it, and the paint count must stay at 2.
        form.LMDEdit1Change(nullptr);
        settle();
        QCOMPARE(paints.count, 2);
    }

    // FormPaint runs on a paint of the window's own surface, and on nothing inside a panel.
    void formPaintRule_data() {
        // Trigger numbers select the cases in formPaintRule: 0 updates the central widget, 1 and 2
        // send paint events to the window, 3 types, 4 moves the slider, 5 repaints the display
        // directly.
        QTest::addColumn<int>("trigger");
        QTest::addColumn<bool>("runs");
        QTest::newRow("paint of the surface") << 0 << true;
        QTest::newRow("platform repaint between the panels") << 1 << true;
        QTest::newRow("platform repaint inside a panel") << 2 << false;
        QTest::newRow("keystroke in the box") << 3 << false;
        QTest::newRow("slider moved") << 4 << false;
        QTest::newRow("display redrawn at once") << 5 << false;
    }
    void formPaintRule() {
        QFETCH(int, trigger);
        QFETCH(bool, runs);
        WindowFixture f;
        TForm1 &form = f.form();
        Ui::TForm1 &ui = f.ui();
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        settle();
        // The first showing ran it.
        QVERIFY(boxFocusedAndAllSelected(form));
        // Focus goes to ScrollBar2, except for the keystroke case: there the box keeps the focus
        // so the key reaches it, and only the selection is taken away.
        QWidget *elsewhere = trigger == 3 ? static_cast<QWidget *>(ui.LMDEdit1) : ui.ScrollBar2;
        leaveBox(form, elsewhere);
        settle();
        QVERIFY(!boxFocusedAndAllSelected(form));
        const QString before = ui.LMDEdit1->Text();

        // The paint rectangles are given in window coordinates, so the offsets are added to the
        // central widget's position inside the window.
        const QPoint surface = form.centralWidget()->pos();
        switch (trigger) {
        case 0:
            form.centralWidget()->update();
            break;
        case 1: {
            // The strip between the pattern panel and the slider panel (window coordinates).
            QPaintEvent asked(QRect(surface + QPoint(100, 394), QSize(200, 5)));
            QCoreApplication::sendEvent(form.windowHandle(), &asked);
            break;
        }
        case 2: {
            QPaintEvent asked(QRect(surface + QPoint(100, 100), QSize(200, 100)));
            QCoreApplication::sendEvent(form.windowHandle(), &asked);
            break;
        }
        case 3:
            QTest::keyClick(ui.LMDEdit1, Qt::Key_X);
            // The caret was left at 2 by leaveBox, so "Tamberlyn" becomes "Ta" + "x" + "mberlyn",
            // which is "Taxmberlyn".
            QCOMPARE(ui.LMDEdit1->Text(), before.left(2) + u'x' + before.mid(2));
            break;
        case 4:
            // Moving the slider down by 50 must shrink the display from its designed 960 to 910.
            ui.ScrollBar2->setValue(ui.ScrollBar2->value() - 50);
            QCOMPARE(ui.LMDShapeControl1->Width(), 960 - 50);
            break;
        case 5:
            ui.LMDShapeControl1->Caption().setCaption(QStringLiteral("Now"));
            ui.LMDShapeControl1->Repaint();
            break;
        }
        settle();
        QCOMPARE(boxFocusedAndAllSelected(form), runs);
        // When FormPaint did not run, the focus must still be where leaveBox put it.
        if (!runs)
            QCOMPARE(form.focusWidget(), elsewhere);
    }

    // After a repaint of the window's surface the next typed letter replaces the whole text.
    void letterAfterRepaintReplacesText() {
        WindowFixture f;
        TForm1 &form = f.form();
        Ui::TForm1 &ui = f.ui();
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        settle();
        ui.LMDEdit1->setFocus();
        ui.LMDEdit1->end(false);
        // Typing "ville" after the caret at the end gives "Tamberlynville", and the display
        // follows each key.
        QTest::keyClicks(ui.LMDEdit1, QStringLiteral("ville"));
        QCOMPARE(ui.LMDShapeControl1->Caption().Caption(), QStringLiteral("Tamberlynville"));
        settle();
        // repaint() paints the surface at once. FormPaint then selects all the text, so 'Q'
        // replaces everything in the box and on the display.
        form.centralWidget()->repaint();
        QTest::keyClick(ui.LMDEdit1, 'Q');
        QCOMPARE(ui.LMDEdit1->Text(), QStringLiteral("Q"));
        QCOMPARE(ui.LMDShapeControl1->Caption().Caption(), QStringLiteral("Q"));
    }
};

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    // Each test builds and drops its own window, so the application must not quit when its last
    // window closes.
    app.setQuitOnLastWindowClosed(false);
    TestWindowDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowdisplay.moc"
