/*
 * Keeps the pattern text on one line. Pastes by key or menu, middle-click selections and drops are
 * joined into one line before insertion; anything else is caught by the validator. setText raises
 * the m_settingByCode flag so that textWasChanged does not emit a second changed. Every text
 * change re-chooses the font's shaping strategy through followShaping.
 */
#include "TLMDEdit.h"

#include "runtime/textshaping.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>

#include <limits>

namespace {

// Pastes and drops are joined into one line before they are inserted, so they stay undoable.
// Whatever else reaches the text passes the validator, which joins it too (that rewrite clears
// the undo steps, so it is the last resort).
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Example: for "ab\r\ncd" with pos 4, the part before the caret "ab\r\n" joins to "ab " of
    // length 3. The caret therefore stays just after the blank.
    State validate(QString &input, int &pos) const override {
        if (!input.contains(u'\r') && !input.contains(u'\n'))
            return Acceptable;
        const QString before = TLMDEdit::joinLines(input.left(pos));
        input = TLMDEdit::joinLines(input);
        pos = int(before.size());
        return Acceptable;
    }
};

} // namespace

TLMDEdit::TLMDEdit(QWidget *parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // No length limit: a long text read from a stencil file must not be cut.
    setMaxLength(std::numeric_limits<int>::max());
    // The validator is parented to the box and goes with it.
    setValidator(new OneLineValidator(this));
    connect(this, &QLineEdit::textChanged, this, &TLMDEdit::textWasChanged);
    followShaping();
}

// Only the style strategy is the box's own: the face and size still come from the window.
void TLMDEdit::followShaping() {
    const bool shaped = runtime::needsShaping(text());
    // Shaping counts as on when PreferNoShaping is clear.
    const bool isShaped = !(font().styleStrategy() & QFont::PreferNoShaping);
    // The font is replaced only when the wanted state differs, or when no strategy has been set on
    // this widget yet.
    if (shaped == isShaped && font().resolveMask() & QFont::StyleStrategyResolved)
        return;
    // This is a default font with only the strategy set; setFont resolves it against the inherited
    // font, so the face and size still come from the window.
    QFont strategy;
    // The other strategy bits are kept, and only PreferNoShaping is toggled.
    const int others = font().styleStrategy() & ~QFont::PreferNoShaping;
    strategy.setStyleStrategy(QFont::StyleStrategy(shaped ? others : others | QFont::PreferNoShaping));
    setFont(strategy);
}

QString TLMDEdit::joinLines(const QString &text) {
    // CR LF is tried before a lone CR, so "a\r\nb" becomes "a b" with one blank, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString joined = text;
    joined.replace(lineBreak, QStringLiteral(" "));
    return joined;
}

void TLMDEdit::setText(const QString &text) {
    const QString stored = joinLines(text);
    // The comparison uses the joined text, so a text that joins to the current one changes nothing
    // and emits nothing.
    if (stored == this->text())
        return;
    // The flag stops textWasChanged from emitting, so changed runs once, below, after the caret is
    // reset.
    m_settingByCode = true;
    QLineEdit::setText(stored);
    m_settingByCode = false;
    setCursorPosition(0);
    deselect();
    emit changed();
}

void TLMDEdit::SelectAll() {
    // Selecting anew lays the whole text out again; the window's every paint asks for it.
    const qsizetype length = text().size();
    if (cursorPosition() == length && selectionStart() == 0 && selectionLength() == length)
        return;
    selectAll();
}

void TLMDEdit::textWasChanged() {
    followShaping();
    if (!m_settingByCode)
        emit changed();
}

void TLMDEdit::pasteOneLine() {
    if (isReadOnly())
        return;
    const QString clip = joinLines(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    // With an empty clipboard, inserting nothing still deletes a selection; with no selection
    // nothing is done.
    if (!clip.isEmpty() || hasSelectedText())
        insert(clip);
}

void TLMDEdit::keyPressEvent(QKeyEvent *event) {
    // Every platform paste key goes through the joining paste instead of the base paste.
    if (event == QKeySequence::Paste) {
        pasteOneLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TLMDEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu();
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The paste action is matched by its object name, or by its translated label with any shortcut
    // text after a tab cut off.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(u'\t', 0, 0) == pasteText) {
            // This drops the action's link to the base paste, so only the joining paste runs.
            action->disconnect();
            connect(action, &QAction::triggered, this, &TLMDEdit::pasteOneLine);
        }
    }
    menu->popup(event->globalPos());
}

void TLMDEdit::mouseReleaseEvent(QMouseEvent *event) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only a selection with line breaks is handled here; any other middle-click goes to the base
    // class.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        const QString selection = clipboard->text(QClipboard::Selection);
        if (selection.contains(u'\r') || selection.contains(u'\n')) {
            deselect();
            insert(joinLines(selection));
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TLMDEdit::dropEvent(QDropEvent *event) {
    const QMimeData *data = event->mimeData();
    if (data && data->hasText() && (data->text().contains(u'\r') || data->text().contains(u'\n'))) {
        // The event's data is const, so the drop is replayed with a copy carrying the joined text.
        // The result is copied back so that the drag source sees the accepted action.
        QMimeData joined;
        joined.setText(joinLines(data->text()));
        QDropEvent copy(event->position(), event->possibleActions(), &joined, event->buttons(),
                        event->modifiers(), event->type());
        copy.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&copy);
        event->setAccepted(copy.isAccepted());
        event->setDropAction(copy.dropAction());
        return;
    }
    QLineEdit::dropEvent(event);
}
