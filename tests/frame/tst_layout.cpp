/*
 * Checks that the main form, built fresh by init before each test function and destroyed by
 * cleanup, matches its designed layout. Tables of controls, self-sizing labels and widest label
 * texts feed data-driven rows, and each row finds its widget by object name with findChild. Other
 * tests check panel looks, slider ranges, hints, tab order, the menu, window size and centring,
 * and the pixels of the ruler pictures. Helpers read a caption from whichever widget kind carries
 * it and explain why a label's text would be cut. main installs typeface substitutions before any
 * test runs, so every width check measures with the substituted face.
 */
#include "pictures/programicon.h"
#include "sliders/InchText.h"
#include "stencil1.h"
#include "stencil1_ui.h"

#include "TLMDLabel.h"
#include "TLMDNImage.h"
#include "runtime/application.h"
#include "runtime/timage.h"
#include "runtime/tpanel.h"
#include "waitbudget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Casts are tried in order and the first match wins, so any QLabel subclass takes the first
// branch. A widget of none of these kinds gives an empty string, which is what the tables' ""
// captions expect.
QString captionOf(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<const TPanel *>(w))
        return p->caption();
    if (auto *t = qobject_cast<const TLMDLabel *>(w))
        return t->caption();
    return {};
}

// One designed control: name and parent are object names, geometry is relative to the parent, and
// caption is compared with captionOf's result.
struct Control {
    const char *name;
    const char *parent;
    QRect geometry;
    const char *caption;
    // Compared with !isHidden(), not isVisible(), because controls() never shows the form and
    // isVisible() would be false for every widget.
    bool visible;
};

// The designed layout; positions are relative to the parent control.
const Control designedControls[] = {
    {"Panel1", "centralwidget", {4, 8, 1001, 385}, "", true},
    {"Panel2", "centralwidget", {8, 400, 521, 185}, "", true},
    {"Panel3", "centralwidget", {536, 400, 465, 185}, "", true},
    {"Panel5",
     "centralwidget",
     {8, 592, 673, 25},
     "Please consider a $5 donation if you enjoy this program. Donation link to the right.--------->",
     true},
    {"Panel7", "centralwidget", {691, 592, 167, 25}, "", true},
    {"Panel8", "centralwidget", {864, 592, 137, 25}, "", true},
    // Pattern panel.
    {"Image10", "Panel1", {35, 21, 960, 22}, "", true},
    {"Image12", "Panel1", {8, 45, 25, 289}, "", true},
    {"Shape1", "Panel1", {8, 21, 25, 22}, "", true},
    {"LMDShapeControl1", "Panel1", {35, 45, 960, 144}, "", true},
    {"Shape2", "Panel1", {48, 160, 930, 30}, "", false},
    {"Panel6", "Panel1", {3, 350, 995, 32}, "", true},
    // Status bar.
    {"Panel4", "Panel6", {8, 7, 83, 21}, "", true},
    {"Panel9", "Panel6", {97, 7, 121, 21}, "", true},
    {"Panel11", "Panel6", {223, 7, 60, 21}, "", true},
    {"Panel12", "Panel6", {287, 7, 60, 21}, "", true},
    // Wider than designed, so that "Kern: -100" shows whole in the stand-in face; the next
    // compartment moves along.
    {"Panel13", "Panel6", {355, 7, 62, 21}, "", true},
    {"Panel14", "Panel6", {423, 7, 81, 21}, "", true},
    {"Panel10", "Panel6", {523, 7, 449, 21}, "", true},
    {"CheckBox1", "Panel10", {8, 3, 73, 17}, "Multiline", true},
    {"CheckBox2", "Panel10", {75, 4, 126, 17}, "Text Outline ON/OFF", true},
    {"CheckBox4", "Panel10", {208, 4, 129, 17}, "Page Outline ON/OFF", true},
    {"CheckBox3", "Panel10", {344, 4, 97, 17}, "Base ON/OFF", true},
    // Slider panel.
    {"LMDDrawEdge2", "Panel2", {39, 18, 441, 153}, "", true},
    {"ScrollBar1", "Panel2", {121, 26, 329, 17}, "", true},
    {"ScrollBar2", "Panel2", {121, 50, 329, 17}, "", true},
    {"ScrollBar3", "Panel2", {121, 74, 329, 17}, "", true},
    {"ScrollBar4", "Panel2", {121, 98, 161, 17}, "", true},
    {"ScrollBar6", "Panel2", {289, 98, 161, 17}, "", true},
    {"ScrollBar7", "Panel2", {121, 123, 329, 17}, "", true},
    {"ScrollBar5", "Panel2", {121, 146, 329, 17}, "", true},
    {"Image7", "Panel2", {8, 8, 25, 25}, "", true},
    {"Image6", "Panel2", {487, 8, 25, 25}, "", true},
    {"Image8", "Panel2", {8, 152, 25, 25}, "", true},
    {"Image9", "Panel2", {487, 152, 25, 25}, "", true},
    // Control panel.
    {"LMDDrawEdge3", "Panel3", {40, 16, 385, 161}, "", true},
    {"LMDEdit1", "Panel3", {104, 32, 313, 25}, "Tamberlyn", true},
    {"LMDDrawEdge1", "Panel3", {65, 64, 256, 105}, "", true},
    {"LMDLabel1", "Panel3", {49, 72, 16, 80}, "Control Panel", true},
    {"Button3", "Panel3", {75, 72, 75, 25}, "Open", true},
    {"Button9", "Panel3", {157, 72, 75, 25}, "Save As", true},
    {"Button1", "Panel3", {238, 72, 75, 25}, "Print", true},
    {"Button5", "Panel3", {75, 104, 75, 25}, "Font", true},
    {"Button2", "Panel3", {157, 104, 75, 25}, "Export BMP", true},
    {"Button8", "Panel3", {238, 104, 75, 25}, "Export PDF", true},
    {"Button7", "Panel3", {75, 136, 75, 25}, "Font Viewer", true},
    {"Button4", "Panel3", {157, 136, 75, 25}, "Reset", true},
    {"Button6", "Panel3", {238, 136, 75, 25}, "Exit", true},
    {"LMDNImage2", "Panel3", {328, 77, 89, 81}, "", true},
    {"Image3", "Panel3", {8, 8, 25, 25}, "", true},
    {"Image2", "Panel3", {432, 8, 25, 25}, "", true},
    {"Image5", "Panel3", {8, 152, 25, 25}, "", true},
    {"Image4", "Panel3", {432, 152, 25, 25}, "", true},
    // Link panels.
};

// Only place and caption are designed; labels() checks size against sizeHint instead.
struct Placed {
    const char *name;
    const char *parent;
    QPoint at;
    const char *caption;
};

// Labels size themselves to their caption: only their place and text are designed.
const Placed designedLabels[] = {
    {"Label13", "Panel4", {11, 3}, "Font Size: 80"},
    {"Label17", "Panel9", {9, 3}, "Blank"},
    {"Label7", "Panel9", {40, 3}, "10.00"},
    {"Label11", "Panel9", {74, 3}, "X"},
    {"Label9", "Panel9", {85, 3}, "1.50"},
    {"Label14", "Panel11", {5, 3}, "VPos: 0"},
    {"Label15", "Panel12", {6, 3}, "HPos: 0"},
    {"Label12", "Panel13", {8, 3}, "Kern: 0"},
    {"Label16", "Panel14", {8, 3}, "Corners: 0"},
    {"Label2", "Panel2", {57, 26}, "Font Size"},
    {"Label3", "Panel2", {57, 50}, "Blank Width"},
    {"Label4", "Panel2", {57, 74}, "Blank Heigth"},
    {"Label5", "Panel2", {57, 98}, "Text Position"},
    {"Label10", "Panel2", {57, 122}, "Kerning"},
    {"Label6", "Panel2", {57, 144}, "Corners"},
    {"Label18", "Panel2", {455, 28}, "F"},
    {"Label19", "Panel2", {455, 51}, "W"},
    {"Label20", "Panel2", {455, 77}, "H"},
    {"Label21", "Panel2", {455, 101}, "T/P"},
    {"Label22", "Panel2", {455, 125}, "K"},
    {"Label23", "Panel2", {455, 147}, "C"},
    {"Label1", "Panel3", {48, 39}, "Text Input"},
    {"Label8", "Panel2", {146, 100}, "Text positioning not available with Multiline text selected"},
};

// The widest text each label can show, and the slider position that shows it (none: the label
// keeps its designed text). Every digit of the stand-in face is as wide as any other.
struct Widest {
    const char *label;
    const char *slider;
    int position;
    // A QString rather than a char pointer because two entries are computed by inchText at run
    // time.
    QString text;
};

// Built during static initialisation, before main, because of the inchText calls. Rows with a null
// slider keep their designed text; noTextWiderThanTheWidest_data skips them.
const Widest widestTexts[] = {
    {"Label13", "ScrollBar1", 200, "Font Size: 200"},
    {"Label7", "ScrollBar2", 960, inchText(960)},
    {"Label9", "ScrollBar3", 289, inchText(289)},
    {"Label14", "ScrollBar4", 300, "VPos: 300"},
    {"Label15", "ScrollBar6", 500, "HPos: 500"},
    {"Label12", "ScrollBar7", -100, "Kern: -100"},
    {"Label16", "ScrollBar5", 100, "Corners: 100"},
    {"Label17", nullptr, 0, "Blank"},
    {"Label11", nullptr, 0, "X"},
    {"Label2", nullptr, 0, "Font Size"},
    {"Label3", nullptr, 0, "Blank Width"},
    {"Label4", nullptr, 0, "Blank Heigth"},
    {"Label5", nullptr, 0, "Text Position"},
    {"Label10", nullptr, 0, "Kerning"},
    {"Label6", nullptr, 0, "Corners"},
    {"Label21", nullptr, 0, "T/P"},
    {"Label1", nullptr, 0, "Text Input"},
    {"Label8", nullptr, 0, "Text positioning not available with Multiline text selected"},
};

// The area of a control's parent where its text is seen: inside a panel's bevels.
QRect seenArea(const QWidget *control) {
    // Needs a parent widget; every label passed here has one.
    const QWidget *parent = control->parentWidget();
    // For a panel parent, the client rect leaves out the bevels, so text drawn over a bevel counts
    // as hidden. Any other parent offers its whole rect.
    if (const auto *panel = qobject_cast<const TPanel *>(parent))
        return panel->clientRect();
    return parent->rect();
}

// Why a label's text does not show whole: cut by the label itself, by its compartment, or covered
// by another label; empty when it shows whole.
QString cutOf(const QLabel *label) {
    // The checks run in order and the first failure is reported, so a label too narrow for its
    // text is never also tested for overlap.
    const QFontMetrics metrics(label->font());
    // The ink rectangle can start left of 0 (negative left bearing) or run past the advance, so
    // both ink and advance must fit. Example: a 60 px label whose ink ends at x = 61 gives "60 px
    // wide for text of 62 px".
    const QRect ink = metrics.boundingRect(label->text());
    if (ink.left() < 0 || ink.right() >= label->width() ||
        metrics.horizontalAdvance(label->text()) > label->width())
        return QStringLiteral("%1 px wide for text of %2 px").arg(label->width()).arg(ink.right() + 1);
    // The label's geometry is in its parent's coordinates, the same frame as the parent rect that
    // seenArea returns.
    if (!seenArea(label).contains(label->geometry()))
        return QStringLiteral("reaches out of its compartment");
    // Only direct QLabel siblings that are not explicitly hidden count. Label8 starts hidden, so
    // it blocks nothing until Multiline shows it.
    for (const QLabel *other : label->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (other != label && !other->isHidden() && other->geometry().intersects(label->geometry()))
            return QStringLiteral("meets ") + other->objectName();
    return {};
}
// The eight 25 x 25 corner pictures of the slider and control panels listed in designedControls.
// pictures() expects each to hold a 200 x 200 image drawn stretched.
const char *const screws[] = {"Image7", "Image6", "Image8", "Image9", "Image3", "Image2", "Image5", "Image4"};

// 0 for white and 255 for black, using qGray's weighting. Example: a grey of 128 in every channel
// gives 127.
int darkness(QRgb c) {
    return 255 - qGray(c);
}

} // namespace

// Every test function gets a new form from init, so slider values and check states set in one row
// never reach the next.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // The form is not shown here; only window() shows it.
    void init() { form = std::make_unique<TForm1>(); }
    void cleanup() { form.reset(); }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        // One row per table entry, named after the control so a failure names it.
        for (const Control &c : designedControls)
            QTest::newRow(c.name) << c.name << c.parent << c.geometry << c.caption << c.visible;
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        // findChild searches the whole tree, so each name must be unique in the form or the row
        // may test another widget.
        auto *w = form->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->parentWidget()->objectName(), parent);
        // Compared exactly and before any show, so the designed geometry must already be set when
        // the form is constructed.
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(captionOf(w), caption);
        QCOMPARE(!w->isHidden(), visible);
    }

    // The web links keep their designed place and size themselves to their caption.
    void linkLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("caption");
        QTest::newRow("JDUrlLabel1") << "JDUrlLabel1"
                                     << "Panel7" << QPoint(33, 5) << "Marlwick";
        QTest::newRow("JDUrlLabel2") << "JDUrlLabel2"
                                     << "Panel8" << QPoint(46, 5) << "Donation";
    }
    void linkLabels() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, at);
        QFETCH(QString, caption);
        auto *label = form->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), parent);
        QCOMPARE(label->pos(), at);
        QCOMPARE(label->text(), caption);
        // Equal to sizeHint means the label was sized to its caption and not to a designed width.
        QCOMPARE(label->size(), label->sizeHint());
        // isVisibleTo judges visibility relative to the form, which holds even though the form
        // itself is hidden.
        QVERIFY(label->isVisibleTo(form.get()));
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("caption");
        for (const Placed &l : designedLabels)
            QTest::newRow(l.name) << l.name << l.parent << l.at << l.caption;
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, at);
        QFETCH(QString, caption);
        auto *l = form->findChild<QLabel *>(name);
        QVERIFY2(l, qPrintable(name));
        QCOMPARE(l->parentWidget()->objectName(), parent);
        QCOMPARE(l->pos(), at);
        QCOMPARE(l->text(), caption);
        // Label8 is the one label hidden at start; widestTextShowsWhole checks CheckBox1 before
        // testing it.
        QCOMPARE(l->isHidden(), name == "Label8");
        QCOMPARE(l->size(), l->sizeHint());
    }

    // Every label shows the widest text it can show whole, inside its compartment.
    void widestTextShowsWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        for (const Widest &w : widestTexts)
            QTest::newRow(w.label) << w.label << w.slider << w.position << w.text;
    }
    void widestTextShowsWhole() {
        QFETCH(QString, name);
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(QString, text);
        auto *l = form->findChild<QLabel *>(name);
        QVERIFY(l);
        // The label text is compared at once, so the label must update synchronously when setValue
        // emits valueChanged.
        if (!slider.isEmpty())
            form->findChild<QScrollBar *>(slider)->setValue(position);
        // Label8 only appears with Multiline on, so its row checks CheckBox1 first, otherwise
        // isVisibleTo would fail.
        if (name == "Label8")
            form->ui().CheckBox1->setChecked(true);
        QCOMPARE(l->text(), text);
        QVERIFY(l->isVisibleTo(form.get()));
        // Runs the overlap check with the widest text in place, so a label that grows to its
        // sizeHint may not run into a neighbour or past a bevel.
        const QString cut = cutOf(l);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // No position of a slider gives its label a text wider than the table's.
    void noTextWiderThanTheWidest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("text");
        for (const Widest &w : widestTexts)
            if (w.slider)
                QTest::newRow(w.label) << w.label << w.slider << w.text;
    }
    void noTextWiderThanTheWidest() {
        QFETCH(QString, name);
        QFETCH(QString, slider);
        QFETCH(QString, text);
        auto *l = form->findChild<QLabel *>(name);
        auto *s = form->findChild<QScrollBar *>(slider);
        const QFontMetrics metrics(l->font());
        // The metrics come from the label font once, so the sweep assumes the font stays the same
        // while the text changes.
        const int widest = metrics.horizontalAdvance(text);
        // Walks every position from minimum to maximum. Example: ScrollBar1 covers 10 to 200, so
        // its two-digit sizes 10 to 99 must never outgrow "Font Size: 200".
        for (int position = s->minimum(); position <= s->maximum(); ++position) {
            s->setValue(position);
            QVERIFY2(metrics.horizontalAdvance(l->text()) <= widest, qPrintable(l->text()));
        }
    }

    // The other captions fit their controls.
    void controlCaptionsShowWhole_data() {
        QTest::addColumn<QString>("name");
        for (const char *n :
             {"CheckBox1", "CheckBox2", "CheckBox4", "CheckBox3", "Button1", "Button2", "Button3", "Button4",
              "Button5", "Button6", "Button7", "Button8", "Button9", "Panel5", "LMDLabel1"})
            QTest::newRow(n) << n;
    }
    void controlCaptionsShowWhole() {
        QFETCH(QString, name);
        auto *w = form->findChild<QWidget *>(name);
        QVERIFY(w);
        // Measured in the widget's own font, which may differ from the form font.
        const int needed = w->fontMetrics().horizontalAdvance(captionOf(w));
        int room = 0;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // QCheckBox is itself a QAbstractButton, so check boxes arrive here too. Their
            // contents rect excludes the indicator box.
            const bool box = qobject_cast<QCheckBox *>(button);
            room = w->style()
                       ->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                                        &option, w)
                       .width();
        } else if (auto *panel = qobject_cast<TPanel *>(w)) {
            // Panel5 is the only panel in the list; its banner text must fit inside the bevels.
            room = panel->clientRect().width();
        } else {
            // LMDLabel1 is the only other entry. Its text runs upward, so its length must fit the
            // height: for the designed 16 x 80 geometry, 80 px.
            room = w->height(); // turned upwards
        }
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 px for %2 px").arg(room).arg(needed)));
    }

    void templatesAndWorkingPictureHidden_data() {
        QTest::addColumn<QString>("name");
        for (const char *n :
             {"LMDShapeControl2", "LMDShapeControl3", "LMDShapeControl4", "LMDShapeControl5", "Image11"})
            QTest::newRow(n) << n;
    }
    // These children of Panel1 exist in the widget tree but must stay hidden.
    void templatesAndWorkingPictureHidden() {
        QFETCH(QString, name);
        auto *w = form->findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), QString("Panel1"));
        QVERIFY(w->isHidden());
    }

    void panelLooks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("bevel");
        QTest::addColumn<int>("width");
        // The default face colour, shared by the banner, link panels, status bar and its
        // compartments.
        const QColor face = TPanel::btnFace();
        QTest::newRow("pattern panel") << "Panel1" << QColor(0x00, 0x80, 0x80) << int(TPanel::Raised) << 3;
        QTest::newRow("status bar") << "Panel6" << face << int(TPanel::Lowered) << 2;
        QTest::newRow("slider panel") << "Panel2" << QColor(0xC0, 0xC0, 0xC0) << int(TPanel::Raised) << 3;
        QTest::newRow("control panel") << "Panel3" << QColor(0xC0, 0xC0, 0xC0) << int(TPanel::Raised) << 3;
        QTest::newRow("banner") << "Panel5" << face << int(TPanel::Raised) << 1;
        QTest::newRow("link panel 1") << "Panel7" << face << int(TPanel::Raised) << 1;
        QTest::newRow("link panel 2") << "Panel8" << face << int(TPanel::Raised) << 1;
        // The seven status compartments all share one look: face colour, lowered, width 1.
        for (const char *field : {"Panel4", "Panel9", "Panel11", "Panel12", "Panel13", "Panel14", "Panel10"})
            QTest::newRow(field) << field << face << int(TPanel::Lowered) << 1;
    }
    void panelLooks() {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QFETCH(int, bevel);
        QFETCH(int, width);
        auto *p = form->findChild<TPanel *>(name);
        QVERIFY(p);
        QCOMPARE(p->color(), color);
        // Compared as int because the data column holds bevel values as int.
        QCOMPARE(int(p->bevelOuter()), bevel);
        QCOMPARE(p->bevelWidth(), width);
    }

    void sliders_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("hint");
        QTest::newRow("font size") << "ScrollBar1" << 10 << 200 << 80 << "Change font size";
        // Starts at its maximum. The start positions agree with the labels' designed texts at 96
        // pixels to the inch: 960 / 96 gives "10.00" and, on the next row, 144 / 96 gives "1.50".
        QTest::newRow("blank width") << "ScrollBar2" << 96 << 960 << 960 << "Change the size of the blank";
        QTest::newRow("blank height") << "ScrollBar3" << 47 << 289 << 144 << "Change the size of the blank";
        QTest::newRow("vertical position") << "ScrollBar4" << 0 << 300 << 0 << "Position the text vertical";
        QTest::newRow("corners") << "ScrollBar5" << 0 << 100 << 0 << "Set the corner roundness";
        QTest::newRow("horizontal position")
            << "ScrollBar6" << 0 << 500 << 0 << "Position the text horizontal";
        // The only slider with a negative range, which is why "Kern: -100" is its widest text.
        QTest::newRow("kerning") << "ScrollBar7" << -100 << 100 << 0 << "Change the letter spacing";
    }
    void sliders() {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(QString, hint);
        auto *s = form->findChild<QScrollBar *>(name);
        QVERIFY(s);
        QCOMPARE(s->orientation(), Qt::Horizontal);
        QCOMPARE(s->minimum(), minimum);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->value(), position);
        QCOMPARE(s->singleStep(), 1);
        // Both steps are 1, so an arrow click and a click in the groove each move the value by
        // one.
        QCOMPARE(s->pageStep(), 1);
        QCOMPARE(s->toolTip(), hint);
        // Only the TabFocus bit is required, so the slider may also take focus by click.
        QVERIFY(s->focusPolicy() & Qt::TabFocus);
    }

    void checkBoxStates() {
        Ui::TForm1 &ui = form->ui();
        // Multiline starts off, the state in which labels() expects Label8 hidden.
        QVERIFY(!ui.CheckBox1->isChecked());
        QVERIFY(ui.CheckBox2->isChecked());
        QVERIFY(ui.CheckBox4->isChecked());
        QVERIFY(!ui.CheckBox3->isChecked());
    }

    // Only the pattern display and the seven sliders carry a hint.
    void hintsOnlyOnEightControls() {
        const QSet<QString> hinted = {"LMDShapeControl1", "ScrollBar1", "ScrollBar2", "ScrollBar3",
                                      "ScrollBar4",       "ScrollBar5", "ScrollBar6", "ScrollBar7"};
        QCOMPARE(form->ui().LMDShapeControl1->toolTip(),
                 QString("This is the pattern display port. What you see here is what will print."));
        QSet<QString> seen;
        // Recursive over every widget, so a hint on any widget not listed fails the set
        // comparison, as does a missing one.
        for (QWidget *w : form->findChildren<QWidget *>())
            if (!w->toolTip().isEmpty())
                seen << w->objectName();
        QCOMPARE(seen, hinted);
        QVERIFY(form->toolTip().isEmpty());
        // About1 is the File menu, as menu() shows; its entries show no tooltips.
        QVERIFY(!form->ui().About1->toolTipsVisible());
    }

    void tabOrder() {
        const QStringList want = {
            "CheckBox1",  "CheckBox2",  "CheckBox4",  "CheckBox3",  "ScrollBar1", "ScrollBar2", "ScrollBar3",
            "ScrollBar4", "ScrollBar5", "ScrollBar6", "ScrollBar7", "Button1",    "Button2",    "Button4",
            "Button5",    "Button8",    "LMDEdit1",   "Button3",    "Button7",    "Button9",    "Button6"};
        QStringList got;
        QWidget *w = form->ui().CheckBox1;
        // The focus chain is circular, so the walk ends when it gets back to CheckBox1. Widgets
        // without Tab focus, such as labels and panels, are passed over.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                got << w->objectName();
            w = w->nextInFocusChain();
        } while (w != form->ui().CheckBox1);
        // The order is not visual: Button4 comes before Button5 and Button8, and LMDEdit1 sits
        // between Button8 and Button3.
        QCOMPARE(got, want);
    }

    void menu() {
        Ui::TForm1 &ui = form->ui();
        QCOMPARE(form->menuBar(), ui.MainMenu1);
        const QList<QAction *> bar = ui.MainMenu1->actions();
        QCOMPARE(bar.size(), 3);
        // The File menu is the About1 object; the bar reaches it through its menu action.
        QCOMPARE(bar[0], ui.About1->menuAction());
        QCOMPARE(bar[0]->text(), QString("File"));
        QCOMPARE(bar[1], ui.Font1);
        QCOMPARE(bar[2], ui.About2);
        QCOMPARE(ui.Font1->text(), QString("Font"));
        QCOMPARE(ui.About2->text(), QString("About"));
        // Font and About act from the bar itself.
        QVERIFY(!ui.Font1->menu());
        QVERIFY(!ui.About2->menu());

        const QStringList names = {"Open1", "SaveAs1", "N1",     "SaveBMP1", "SavePDF1",
                                   "N2",    "Reset1",  "Print1", "Exit1"};
        const QStringList texts = {"Open", "Save As", "",      "Export BMP", "Export PDF",
                                   "",     "Reset",   "Print", "Exit"};
        const QList<QAction *> file = ui.About1->actions();
        QCOMPARE(file.size(), names.size());
        for (int i = 0; i < file.size(); ++i) {
            QCOMPARE(file[i]->objectName(), names[i]);
            // The two separators, N1 and N2, are recognised by their empty text.
            QCOMPARE(file[i]->isSeparator(), texts[i].isEmpty());
            QCOMPARE(file[i]->text(), texts[i]);
        }
        // No accelerator letters and no shortcut keys anywhere.
        for (QAction *a : form->findChildren<QAction *>()) {
            // An ampersand in a text would create a mnemonic letter.
            QVERIFY2(!a->text().contains('&'), qPrintable(a->objectName()));
            QVERIFY2(a->shortcuts().isEmpty(), qPrintable(a->objectName()));
        }
    }

    void window() {
        QCOMPARE(form->windowTitle(), QString("Marlwick Kerfline V1.7"));
        QCOMPARE(form->font().family(), QString("MS Sans Serif"));
        // 8 points at 96 dots per inch is 8 × 96 / 72 ≈ 10.67 pixels, rounded up to 11.
        QCOMPARE(form->font().pixelSize(), 11); // 8 points, in whole pixels
        QCOMPARE(form->ui().LMDLabel1->font().family(), QString("Arial"));
        QCOMPARE(form->ui().LMDLabel1->font().pixelSize(), 11);
        // The requested family is not the one resolved; this relies on the substitutions main
        // installs before any form exists.
        QCOMPARE(QFontInfo(form->font()).family(), QString("Liberation Sans"));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QWidget *client = form->centralWidget();
        // Without autoFillBackground the palette colour would never be painted.
        QCOMPARE(client->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        QVERIFY(client->autoFillBackground());

        form->show();
        QVERIFY(waitbudget::windowExposed(form.get()));
        QCOMPARE(client->size(), QSize(1008, 623));
        QCOMPARE(client->y(), form->menuBar()->height());
        // Equal minimum and maximum sizes make the window fixed in size.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->height(), 623 + form->menuBar()->height());
        // Uses the screen the form is on and its available area, which excludes panels and docks
        // the platform reserves.
        const QRect area = form->screen()->availableGeometry();
        // Centred up to the frame the platform draws around it.
        QVERIFY(qAbs(form->frameGeometry().center().x() - area.center().x()) <= 4);
        // 4 px on each axis absorbs the frame decoration the platform adds.
        QVERIFY(qAbs(form->frameGeometry().center().y() - area.center().y()) <= 4);
    }

    void pictures() {
        Ui::TForm1 &ui = form->ui();
        // A 961 x 25 picture in a 960 x 22 control, drawn unscaled, so its edge is clipped and not
        // squeezed.
        QCOMPARE(ui.Image10->image().size(), QSize(961, 25));
        QVERIFY(!ui.Image10->stretch());
        QCOMPARE(ui.Image12->image().size(), QSize(25, 289));
        // The 271 x 256 picture is held at full size inside an 89 x 81 control.
        QCOMPARE(ui.LMDNImage2->image().size(), QSize(271, 256));
        for (const char *name : screws) {
            auto *img = form->findChild<TImage *>(name);
            QVERIFY(img);
            QCOMPARE(img->image().size(), QSize(200, 200));
            QVERIFY(img->stretch());
        }
        QList<QSize> sizes = programIcon().availableSizes();
        // Sorted first so the comparison does not depend on the order availableSizes returns.
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    }

    // 96 pixels to the inch: a full-height line on every inch, paper between; the left ruler
    // keeps its lines through JPEG storage.
    void rulersAtNinetySixPixelsPerInch() {
        const QImage h = form->ui().Image10->image();
        // Eleven inch lines at x = 0, 96, ..., 960, each dark near the top (y = 2) and near the
        // bottom (y = 20), so they run the full height.
        for (int x = 0; x <= 960; x += 96) {
            QVERIFY2(darkness(h.pixel(x, 2)) > 150, qPrintable(QString::number(x)));
            QVERIFY2(darkness(h.pixel(x, 20)) > 150, qPrintable(QString::number(x)));
        }
        // Half-inch marks at x = 48, 144, ... are dark at the bottom but light at the top, so they
        // are shorter than inch lines.
        for (int x = 48; x < 960; x += 96)
            QVERIFY2(darkness(h.pixel(x, 20)) > 150 && darkness(h.pixel(x, 2)) < 40,
                     qPrintable(QString::number(x)));
        // x = 30, 126, ... lie between marks, where paper must show at y = 16.
        for (int x = 30; x < 960; x += 96)
            QVERIFY(darkness(h.pixel(x, 16)) < 40);

        const QImage v = form->ui().Image12->image();
        // Lines at y = 0, 96, 192, 288. The threshold is 120 rather than 150 because lossy storage
        // softens the lines.
        for (int y = 0; y <= 288; y += 96)
            QVERIFY2(darkness(v.pixel(1, y)) > 120, qPrintable(QString::number(y)));
        // Two neighbouring rows are checked so that blur from a nearby line cannot darken the
        // paper unnoticed.
        for (int y = 30; y < 288; y += 96) {
            QVERIFY(darkness(v.pixel(1, y)) < 40);
            QVERIFY(darkness(v.pixel(1, y + 1)) < 40);
        }
    }

private:
    std::unique_ptr<TForm1> form;
};

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    // Installed after the application exists and before qExec builds any form, so every font the
    // form asks for resolves through the substitutions.
    runtime::installTypefaceSubstitutions();
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layout.moc"
