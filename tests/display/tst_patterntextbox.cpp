/*
 * Drives TLMDEdit, a single-line text box, through QtTest data-driven slots. Before each slot,
 * init gives a fresh, shown and focused DroppableEdit holding "Tamberlyn", and cleanup destroys it
 * afterwards. The tests change the text by code, synthetic key events, clipboard pastes, the
 * context menu and a direct drop. A QSignalSpy on TLMDEdit::changed counts the change notices, so
 * each case checks both the resulting Text() and how many notices it caused. The shaping case
 * builds its own window and box to check that only the font's style strategy follows the text,
 * while family and pixel size still come from the parent.
 */
#include "TLMDEdit.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// Lets a test hand the box a drop without a drag session.
class DroppableEdit : public TLMDEdit {
public:
    using TLMDEdit::dropEvent;
};

} // namespace

// The pattern-text box: its change notice and what it lets into the text.
class TestPatternTextBox : public QObject {
    Q_OBJECT
private slots:
    // Uses a separate box, not m_box. 40000 characters is more than QLineEdit's default maxLength
    // of 32767, so equal sizes show that no such cap cuts the text.
    void longTextIsNotCut() {
        TLMDEdit box;
        const QString text(40000, u'x');
        box.setText(text);
        QCOMPARE(box.Text().size(), text.size());
    }

    // QtTest runs this before every test function. The box must be shown and exposed before it can
    // take focus and key events, and TRY_VERIFY retries because focus arrives through the window
    // system, not at once.
    void init() {
        m_box = std::make_unique<DroppableEdit>();
        m_box->setText(QStringLiteral("Tamberlyn"));
        m_box->show();
        QVERIFY(waitbudget::windowExposed(m_box.get()));
        m_box->SetFocus();
        TRY_VERIFY(m_box->hasFocus());
    }
    // Destroying the box after each test lets the next init start again from "Tamberlyn" with no
    // leftover connections or spies.
    void cleanup() { m_box.reset(); }

    // The case-only row expects a notice, so the comparison with the current text is
    // case-sensitive. Setting the same text expects no notice.
    void settingTextByCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        QTest::newRow("same text") << "Tamberlyn" << 0;
        QTest::newRow("other text") << "Kerfline" << 1;
        QTest::newRow("differs in case only") << "tamberlyn" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void settingTextByCode() {
        QFETCH(QString, text);
        QFETCH(int, changes);
        // The caret is put at 4, away from both ends, so that both outcomes show: 0 after a real
        // change, still 4 when nothing changed.
        m_box->setCursorPosition(4);
        int caretWhenNotified = -1;
        bool selectedWhenNotified = true;
        // Connected before the spy is made, so the lambda records the caret and selection at the
        // moment the notice is emitted, not after setText returns.
        connect(m_box.get(), &TLMDEdit::changed, this, [&] {
            caretWhenNotified = m_box->cursorPosition();
            selectedWhenNotified = m_box->hasSelectedText();
        });
        QSignalSpy spy(m_box.get(), &TLMDEdit::changed);
        m_box->setText(text);
        QCOMPARE(spy.count(), changes);
        QCOMPARE(m_box->Text(), text);
        if (changes) {
            // Stored, caret before the first character and no selection, before the notice runs.
            QCOMPARE(caretWhenNotified, 0);
            QCOMPARE(selectedWhenNotified, false);
        } else {
            QCOMPARE(m_box->cursorPosition(), 4);
        }
    }

    // The caret is at the end of "Tamberlyn". Printable keys append and notify once. Enter, Tab,
    // Escape and Ctrl+B must leave the text alone and emit nothing.
    void typedCharacters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "Tamberlyna" << 1;
        QTest::newRow("blank") << int(Qt::Key_Space) << int(Qt::NoModifier) << "Tamberlyn " << 1;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Tamberlyn" << 0;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "Tamberlyn" << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "Tamberlyn" << 0;
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "Tamberlyn" << 0;
    }
    void typedCharacters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, changes);
        // end(false) moves the caret to the end without selecting, so the key lands after the 9
        // existing characters instead of replacing them.
        m_box->end(false);
        QSignalSpy spy(m_box.get(), &TLMDEdit::changed);
        QTest::keyClick(m_box.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_box->Text(), text);
        QCOMPARE(spy.count(), changes);
    }

    // Each event carries Key_unknown and a text of one code from 1 to 31. The filtering therefore
    // has to act on the event's text, not on its key code.
    void controlCharactersInKeyTextAreNotInserted() {
        m_box->end(false);
        QSignalSpy spy(m_box.get(), &TLMDEdit::changed);
        for (char16_t code = 1; code < 32; ++code) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(code)));
            QCoreApplication::sendEvent(m_box.get(), &press);
        }
        QCOMPARE(m_box->Text(), QStringLiteral("Tamberlyn"));
        QCOMPARE(spy.count(), 0);
    }

    // Each break counts once: CR LF as a pair, a lone LF and a lone CR each become one blank. So
    // "a\r\n\nb\rc" gives "a", a blank for CR LF, a blank for LF, "b", a blank for CR, then "c",
    // which is "a  b c".
    void pastedLineBreaksBecomeBlanks_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << "Kerf\r\nline"
                               << "Kerf line";
        QTest::newRow("LF") << "Kerf\nline"
                            << "Kerf line";
        QTest::newRow("CR") << "Kerf\rline"
                            << "Kerf line";
        QTest::newRow("mixed, each break one blank") << "a\r\n\nb\rc"
                                                     << "a  b c";
        QTest::newRow("no break") << "Kerfline"
                                  << "Kerfline";
    }
    // SelectAll first, so the paste replaces "Tamberlyn" entirely. The caret must then sit after
    // the pasted text, for example at 9 for "Kerf line".
    void pastedLineBreaksBecomeBlanks() {
        QFETCH(QString, clip);
        QFETCH(QString, text);
        QGuiApplication::clipboard()->setText(clip);
        m_box->SelectAll();
        QSignalSpy spy(m_box.get(), &TLMDEdit::changed);
        QTest::keyClick(m_box.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_box->Text(), text);
        QCOMPARE(m_box->cursorPosition(), int(text.size()));
        // Only at least one notice is required, because a paste that replaces a selection may
        // report its removal and its insertion separately.
        QVERIFY(spy.count() >= 1);

        // Dropped and inserted text takes the same road.
        m_box->setText(QStringLiteral("x"));
        m_box->end(false);
        // insert() at the end of "x" must apply the same conversion, for example giving "xKerf
        // line" for any of the first three rows.
        m_box->insert(clip);
        QCOMPARE(m_box->Text(), QStringLiteral("x") + text);
    }

    void everyWayOfPastingJoinsTheLines_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "keys";
        QTest::newRow("Shift+Insert") << "insert key";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("drop") << "drop";
    }
    // The clip "a\r\nb" is pasted after the 9 characters of "Tamberlyn" with nothing selected, so
    // every route must give "Tamberlyna b", with the break turned into one blank.
    void everyWayOfPastingJoinsTheLines() {
        QFETCH(QString, way);
        const QString clip = QStringLiteral("a\r\nb");
        QGuiApplication::clipboard()->setText(clip);
        m_box->end(false);
        QSignalSpy spy(m_box.get(), &TLMDEdit::changed);
        if (way == "keys") {
            QTest::keyClick(m_box.get(), Qt::Key_V, Qt::ControlModifier);
        } else if (way == "insert key") {
            QTest::keyClick(m_box.get(), Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "menu") {
            // The event position is mapped to global coordinates because a popup is placed on
            // screen. TRY_VERIFY then waits until the menu is the active popup.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), m_box->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(m_box.get(), &event);
            QMenu *menu = nullptr;
            TRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
            QAction *paste = nullptr;
            // Matched by prefix because the entry text can carry more after its label. If several
            // match, the last one wins.
            for (QAction *action : menu->actions())
                if (action->text().startsWith(QStringLiteral("&Paste")))
                    paste = action;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else {
            // The caret goes to the end and the drop point sits 2 pixels from the right edge, so
            // the dropped text should land after "Tamberlyn" as the other routes do. dropEvent is
            // callable here through DroppableEdit's using-declaration.
            m_box->setCursorPosition(m_box->Text().size());
            QMimeData data;
            data.setText(clip);
            const QPointF at(m_box->width() - 2, m_box->height() / 2);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            m_box->dropEvent(&drop);
        }
        QCOMPARE(m_box->Text(), QStringLiteral("Tamberlyna b"));
        QVERIFY(spy.count() >= 1);
        // The paste stays one step that can be undone.
        if (way != "drop") {
            // A single Ctrl+Z must restore "Tamberlyn", so the join and the insertion make one
            // undo step. The drop row is left out of this check.
            QTest::keyClick(m_box.get(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(m_box->Text(), QStringLiteral("Tamberlyn"));
        }
    }

    // With the caret at 3, SelectAll must start the selection at 0 and put the caret at 9, the
    // length of "Tamberlyn". It changes no text, so no notice is emitted.
    void selectAll() {
        m_box->setCursorPosition(3);
        QSignalSpy spy(m_box.get(), &TLMDEdit::changed);
        m_box->SelectAll();
        QCOMPARE(m_box->selectionStart(), 0);
        QCOMPARE(m_box->selectedText(), QStringLiteral("Tamberlyn"));
        QCOMPARE(m_box->cursorPosition(), 9);
        QCOMPARE(spy.count(), 0);
        // The next typed letter replaces the whole text.
        QTest::keyClick(m_box.get(), Qt::Key_K);
        QCOMPARE(m_box->Text(), QStringLiteral("k"));
        QCOMPARE(spy.count(), 1);
    }

    void designedLook() {
        // The mask drops any vertical flags, so only the horizontal centring is compared.
        QCOMPARE(m_box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(m_box->echoMode(), QLineEdit::Normal);
        QVERIFY(!m_box->isReadOnly());
        m_box->setText(QString(5000, u'a'));
        QCOMPARE(m_box->Text().size(), 5000);
    }

    // Simple text is set one glyph per character and shaped text shaped, by code or typed,
    // while the face and size stay the window's.
    void shapingFollowsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shaped");
        QTest::newRow("Latin") << "office AV" << false;
        QTest::newRow("Arabic") << QString::fromUtf8("سلام") << true;
        QTest::newRow("combining mark") << QString::fromUtf8("Cafe\u0301") << true;
        QTest::newRow("empty") << "" << false;
    }
    // PreferNoShaping in the font's style strategy is the marker for one glyph per character. The
    // empty box starts with it set, and "Kerf" in between shows that the flag is worked out again
    // on each setText rather than staying on once shaping was needed.
    void shapingFollowsTheText() {
        QFETCH(QString, text);
        QFETCH(bool, shaped);
        QWidget window;
        QFont windowFont(QStringLiteral("Liberation Serif"));
        windowFont.setPixelSize(17);
        window.setFont(windowFont);
        // The box is owned by window and deleted with it, so font changes on window reach it
        // through normal Qt font propagation.
        auto *box = new TLMDEdit(&window);
        const auto oneGlyphEach = [box] {
            return bool(box->font().styleStrategy() & QFont::PreferNoShaping);
        };
        QVERIFY(oneGlyphEach());
        box->setText(text);
        QCOMPARE(oneGlyphEach(), !shaped);
        box->setText(QStringLiteral("Kerf"));
        QVERIFY(oneGlyphEach());
        box->setText(text);
        QCOMPARE(oneGlyphEach(), !shaped);

        // Typed after a simple text, the first such character switches the shaping.
        box->setText(QStringLiteral("Kerf "));
        box->setFocus();
        box->end(false);
        // Each character goes as a KeyPress with Key_unknown and its text, the way typed input
        // arrives, appended after "Kerf " at the end.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
        }
        QCOMPARE(box->Text(), QStringLiteral("Kerf ") + text);
        QCOMPARE(oneGlyphEach(), !shaped);

        // The box may change only the style strategy: family and pixel size must stay unset on the
        // box so that Qt keeps resolving them from the parent, as the change from 17 to 21 pixels
        // checks.
        QCOMPARE(box->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(box->font().pixelSize(), 17);
        windowFont.setPixelSize(21);
        window.setFont(windowFont);
        QCOMPARE(box->font().pixelSize(), 21);
    }

private:
    // Made anew in init and reset in cleanup, so each test function gets its own box.
    std::unique_ptr<DroppableEdit> m_box;
};

int main(int argc, char **argv) {
    // The application object has to exist before any widget is made, so it is created ahead of the
    // test object.
    runtime::Application app(argc, argv);
    TestPatternTextBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_patterntextbox.moc"
