// The font dialog's own font: what OK stores in it, and the real dialog driven as a user would.

#include "runtime/application.h"
#include "runtime/fontdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using runtime::TFontDialog;
// Tests TFontDialog in two ways: by passing Choice values straight to accept and reading Font
// back, and by running the real modal dialog through Execute while a polling timer finds it and
// works its widgets as a user would. The helpers turn a font into one comparable line and reach
// the inner QFontDialog's lists and edits and the outer dialog's button box. Each test builds a
// fresh TFontDialog, so the only state carried between runs is what one dialog object keeps across
// its own Execute calls. The metatype declaration lets Choice be used in QTest data columns.
Q_DECLARE_METATYPE(TFontDialog::Choice)

namespace {

// Flattens every field the tests check into one line, so a single QCOMPARE shows any difference.
// The colour is written as eight zero-padded hex digits of its value, so the default font reads
// "MS Sans Serif h-11 s0 c1 p0 colff000008".
QString fontText(const runtime::TFont &font) {
    return QStringLiteral("%1 h%2 s%3 c%4 p%5 col%6")
        .arg(font.Name())
        .arg(font.Height())
        .arg(int(font.Style()))
        .arg(font.Charset())
        .arg(int(font.Pitch()))
        .arg(font.Color().value(), 8, 16, QLatin1Char('0'));
}

// Sets only the family and the point size. Every other field keeps Choice's defaults, and the rows
// set the rest by hand.
TFontDialog::Choice choice(const QString &family, int points) {
    TFontDialog::Choice c;
    c.family = family;
    c.pointSize = points;
    return c;
}

// Runs the real dialog; `act` gets it once it is up and must close it.
bool runDialog(TFontDialog &dialog, const std::function<void(QDialog &)> &act) {
    // Execute blocks in its own event loop, so the timer fires from inside that loop every 10 ms
    // and looks for the active modal QDialog. acted makes act run only on the first hit, and act
    // must close the dialog or Execute never returns. QVERIFY is wrapped in a lambda because it
    // expands to a plain return, which a function returning bool cannot take.
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!shown || acted)
            return;
        acted = true;
        act(*shown);
    });
    poll.start();
    const bool ok = dialog.Execute();
    [&] { QVERIFY(acted); }();
    return ok;
}

QFontDialog &chooserOf(QDialog &dialog) {
    // The search is recursive, so the QFontDialog can sit at any depth under the shown dialog.
    auto *chooser = dialog.findChild<QFontDialog *>();
    Q_ASSERT(chooser);
    return *chooser;
}

void press(QDialog &dialog, QDialogButtonBox::StandardButton which) {
    // Only direct children are searched, so the click goes to the outer dialog's own OK/Cancel row
    // and not to a button box nested inside the chooser.
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(buttons);
    buttons->button(which)->click();
}

// Selects an entry of the chooser's family or style list, as a click on it does.
bool pickEntry(QFontDialog &chooser, const QString &family) {
    // Every list view in the chooser is scanned, not only the family list, so the same helper also
    // picks a style such as "Bold". The first exact match in column 0 becomes current, and false
    // means no list held the text.
    for (QListView *list : chooser.findChildren<QListView *>()) {
        QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == family) {
                list->setCurrentIndex(model->index(row, 0));
                return true;
            }
    }
    return false;
}

// The chooser's list that holds the given entry, or its line edit that shows the given text.
QListView *listWith(QFontDialog &chooser, const QString &entry) {
    // match starts at row 0 and stops at the first exact hit on display text, so this returns the
    // first list view that holds the entry in any row, or nullptr.
    for (QListView *list : chooser.findChildren<QListView *>())
        if (!list->model()
                 ->match(list->model()->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly)
                 .isEmpty())
            return list;
    return nullptr;
}
// Finds an editor by what it shows, such as the size box reading "8" for a dialog opened at 8 pt.
// The first line edit with that exact text wins.
QLineEdit *editShowing(QFontDialog &chooser, const QString &text) {
    for (QLineEdit *edit : chooser.findChildren<QLineEdit *>())
        if (edit->text() == text)
            return edit;
    return nullptr;
}

} // namespace

// Each slot with a _data twin runs once per row added there; the other slots run once.
class FontDialogTest : public QObject {
    Q_OBJECT
private slots:
    void accept_data();
    void accept();
    void opensWithItsOwnFont();
    void realDialogOk();
    void realDialogCancel();
    void keysEndTheWholeDialog_data();
    void keysEndTheWholeDialog();
    void showsTheFaceOkGives_data();
    void showsTheFaceOkGives();
};

// Each row feeds its Choices to accept in order and gives the font text expected afterwards. Point
// sizes show up as heights: 8 pt reads h-11, 12 pt reads h-16 and 80 pt reads h-107. The character
// set stays at 1 when the face matches the current one ignoring case, and takes the picked set
// when scriptPicked is true. Otherwise it takes the Choice's charset, which is 0 unless set.
void FontDialogTest::accept_data() {
    QTest::addColumn<QList<TFontDialog::Choice>>("choices");
    QTest::addColumn<QString>("font");

    TFontDialog::Choice sameNameOtherCase = choice(QStringLiteral("ms sans SERIF"), 12);
    TFontDialog::Choice greek = choice(QStringLiteral("MS Sans Serif"), 8);
    greek.charset = 161;
    greek.scriptPicked = true;
    TFontDialog::Choice otherFace = choice(QStringLiteral("DejaVu Sans"), 8);
    TFontDialog::Choice otherFaceGreek = otherFace;
    otherFaceGreek.charset = 161;
    TFontDialog::Choice styled = choice(QStringLiteral("MS Sans Serif"), 80);
    styled.bold = true;
    styled.italic = true;
    styled.underline = true;
    styled.strikeOut = true;
    TFontDialog::Choice red = otherFace;
    red.colourPicked = true;
    red.colour = QColor(255, 0, 0);
    TFontDialog::Choice unpickedBlue = choice(QStringLiteral("DejaVu Serif"), 8);
    unpickedBlue.colour = QColor(0, 0, 255);

    QTest::newRow("same face in other case keeps the character set")
        << QList{sameNameOtherCase} << "ms sans SERIF h-16 s0 c1 p0 colff000008";
    QTest::newRow("a picked script gives its character set")
        << QList{greek} << "MS Sans Serif h-11 s0 c161 p0 colff000008";
    QTest::newRow("another face takes the shown script's set")
        << QList{otherFace} << "DejaVu Sans h-11 s0 c0 p0 colff000008";
    QTest::newRow("another face under a shown script")
        << QList{otherFaceGreek} << "DejaVu Sans h-11 s0 c161 p0 colff000008";
    QTest::newRow("all four styles at 80 pt") << QList{styled} << "MS Sans Serif h-107 s15 c1 p0 colff000008";
    QTest::newRow("a picked colour") << QList{red} << "DejaVu Sans h-11 s0 c0 p0 col000000ff";
    // The second Choice leaves colourPicked false, so its blue is dropped and the red from the
    // first accept carries over to the new face.
    QTest::newRow("an unpicked colour is ignored")
        << QList{red, unpickedBlue} << "DejaVu Serif h-11 s0 c0 p0 col000000ff";
    // The case-insensitive match is made against the face accepted last. DEJAVU SANS after DejaVu
    // Sans keeps the c161 from the first accept, not the c1 the dialog started with.
    QTest::newRow("the face is compared with the last accepted one")
        << QList{otherFaceGreek, choice(QStringLiteral("DEJAVU SANS"), 8)}
        << "DEJAVU SANS h-11 s0 c161 p0 colff000008";
}

void FontDialogTest::accept() {
    QFETCH(QList<TFontDialog::Choice>, choices);
    QFETCH(QString, font);
    // No window is shown here, so these rows exercise only how a Choice turns into Font.
    TFontDialog dialog;
    for (const TFontDialog::Choice &c : choices)
        dialog.accept(c);
    QCOMPARE(fontText(dialog.Font()), font);
}

void FontDialogTest::opensWithItsOwnFont() {
    TFontDialog dialog;
    QCOMPARE(fontText(dialog.Font()), QStringLiteral("MS Sans Serif h-11 s0 c1 p0 colff000008"));
    QList<TFontDialog::Choice> seen;
    // The hook stands in for the real dialog. It gets the Choice that Execute filled from the
    // current font, records it, overwrites it and returns true to accept. So the first run sees MS
    // Sans Serif at 8 pt, and the second sees the DejaVu Sans 14 pt italic that the first run
    // stored.
    dialog.setExecuteHook([&](const TFontDialog &, TFontDialog::Choice &c) {
        seen << c;
        c = choice(QStringLiteral("DejaVu Sans"), 14);
        c.italic = true;
        return true;
    });
    QVERIFY(dialog.Execute());
    QVERIFY(dialog.Execute());
    QCOMPARE(seen[0].family, QStringLiteral("MS Sans Serif"));
    QCOMPARE(seen[0].pointSize, 8);
    QVERIFY(!seen[0].italic);
    QCOMPARE(seen[1].family, QStringLiteral("DejaVu Sans"));
    QCOMPARE(seen[1].pointSize, 14);
    QVERIFY(seen[1].italic);
}

void FontDialogTest::realDialogOk() {
    TFontDialog dialog;
    // OK untouched: the name the dialog opened with stays, though the platform shows another face.
    QVERIFY(runDialog(dialog, [](QDialog &shown) {
        QFontDialog &chooser = chooserOf(shown);
        // The chooser is expected to open limited to scalable fonts, at the 8 pt of the default
        // font, and the outer dialog is expected to hold an extra button named colourButton.
        QVERIFY(chooser.testOption(QFontDialog::ScalableFonts));
        QCOMPARE(chooser.currentFont().pointSize(), 8);
        QVERIFY(shown.findChild<QPushButton *>(QStringLiteral("colourButton")));
        press(shown, QDialogButtonBox::Ok);
    }));
    QCOMPARE(fontText(dialog.Font()), QStringLiteral("MS Sans Serif h-11 s0 c1 p0 colff000008"));

    QVERIFY(runDialog(dialog, [](QDialog &shown) {
        QVERIFY(pickEntry(chooserOf(shown), QStringLiteral("DejaVu Sans")));
        // "Bold" is found in the style list by the same search used for the family; the expected
        // s1 and c0 are the style and set for a bold pick of another face.
        QVERIFY(pickEntry(chooserOf(shown), QStringLiteral("Bold")));
        press(shown, QDialogButtonBox::Ok);
    }));
    QCOMPARE(fontText(dialog.Font()), QStringLiteral("DejaVu Sans h-11 s1 c0 p0 colff000008"));

    // The next run opens with the font accepted last.
    QVERIFY(runDialog(dialog, [](QDialog &shown) {
        QCOMPARE(chooserOf(shown).currentFont().family(), QStringLiteral("DejaVu Sans"));
        press(shown, QDialogButtonBox::Ok);
    }));
    QCOMPARE(dialog.Font().Name(), QStringLiteral("DejaVu Sans"));
}

void FontDialogTest::realDialogCancel() {
    TFontDialog dialog;
    // Execute returns false for Cancel and Font stays at the default, even though a different
    // family was picked before leaving.
    QVERIFY(!runDialog(dialog, [](QDialog &shown) {
        QVERIFY(pickEntry(chooserOf(shown), QStringLiteral("DejaVu Sans")));
        press(shown, QDialogButtonBox::Cancel);
    }));
    QCOMPARE(fontText(dialog.Font()), QStringLiteral("MS Sans Serif h-11 s0 c1 p0 colff000008"));
    // Closing the window is Cancel too.
    QVERIFY(!runDialog(dialog, [](QDialog &shown) {
        QVERIFY(pickEntry(chooserOf(shown), QStringLiteral("DejaVu Sans")));
        shown.close();
    }));
    QCOMPARE(fontText(dialog.Font()), QStringLiteral("MS Sans Serif h-11 s0 c1 p0 colff000008"));
}

// One key in any part of the dialog ends all of it: Esc changing nothing, Enter in the typeface
// list as OK.
void FontDialogTest::keysEndTheWholeDialog_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Esc in the typeface list") << "typefaces" << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc in the size box") << "size" << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc on the colour button") << "colour" << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter in the typeface list") << "typefaces" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter in the size box") << "size" << int(Qt::Key_Return) << true;
}

void FontDialogTest::keysEndTheWholeDialog() {
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    TFontDialog dialog;
    bool stayed = false;
    const bool ok = runDialog(dialog, [&](QDialog &shown) {
        QFontDialog &chooser = chooserOf(shown);
        // A family is picked first so that an accepting key can be told apart from one that does
        // nothing: only an accept stores DejaVu Sans.
        QVERIFY(pickEntry(chooser, QStringLiteral("DejaVu Sans")));
        QWidget *target = nullptr;
        // where chooses the widget that gets focus: the list holding the picked family, the line
        // edit showing size 8, or the colour button in the outer dialog.
        if (where == "typefaces")
            target = listWith(chooser, QStringLiteral("DejaVu Sans"));
        else if (where == "size")
            target = editShowing(chooser, QStringLiteral("8"));
        else
            target = shown.findChild<QPushButton *>(QStringLiteral("colourButton"));
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        // One key, and the dialog is gone; what stays up is closed here so the run can end.
        stayed = shown.isVisible();
        if (stayed)
            press(shown, QDialogButtonBox::Cancel);
    });
    // stayed is read once the run has returned. A dialog closed by the key leaves it false; one
    // that had to be closed by the fallback Cancel makes this check fail.
    QVERIFY2(!stayed, "the dialog stayed up after one key");
    QCOMPARE(ok, accepted);
    QCOMPARE(dialog.Font().Name(),
             accepted ? QStringLiteral("DejaVu Sans") : QStringLiteral("MS Sans Serif"));
}

// The chooser previews the face that its font gives, which is what OK without a pick stores.
void FontDialogTest::showsTheFaceOkGives_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("the dialog's own font") << "MS Sans Serif" << false << false;
    QTest::newRow("a face the platform maps") << "Arial" << false << false;
    QTest::newRow("the stencil face") << "Stencil Gothic" << false << false;
    QTest::newRow("an installed face without a Normal style") << "DejaVu Serif" << false << false;
    QTest::newRow("an installed face, bold italic") << "DejaVu Serif" << true << true;
}

void FontDialogTest::showsTheFaceOkGives() {
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TFontDialog dialog;
    TFontDialog::Choice start = choice(name, 8);
    start.bold = bold;
    start.italic = italic;
    dialog.accept(start);
    // QFontInfo resolves the font the platform really uses, so given holds the family and style
    // the stored font becomes after any mapping. It is the reference for both the preview and the
    // font that OK keeps.
    const QFontInfo given(dialog.Font().toQFont());
    QString family, style;
    QVERIFY(runDialog(dialog, [&](QDialog &shown) {
        // The preview is read and OK is pressed with no pick, so the stored font should come
        // through unchanged.
        const QFontInfo previewed(chooserOf(shown).currentFont());
        family = previewed.family();
        style = previewed.styleName();
        press(shown, QDialogButtonBox::Ok);
    }));
    QCOMPARE(family, given.family());
    QCOMPARE(style, given.styleName());
    // The stored name stays as accepted even when the platform shows another family, and the bold
    // and italic flags survive the run.
    QCOMPARE(dialog.Font().Name(), name);
    QCOMPARE(dialog.Font().Style().testFlag(runtime::fsBold), bold);
    QCOMPARE(dialog.Font().Style().testFlag(runtime::fsItalic), italic);
    QCOMPARE(QFontInfo(dialog.Font().toQFont()).family(), given.family());
}

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    // This runs once, before qExec, so every test slot runs after it.
    runtime::installTypefaceSubstitutions();
    FontDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontdialog.moc"
