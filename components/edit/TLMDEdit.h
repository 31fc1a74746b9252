#pragma once

#include <QLineEdit>

// The one-line pattern-text box. Text set by code runs changed() only when it differs; typed
// characters below 32 are never inserted; line breaks in pasted or dropped text become one blank
// each, since the text is kept as one line of the stencil file. Text in simple scripts is set one
// glyph per character, as the platform's edit control sets it, which also keeps a long text's
// layout cheap; text that needs shaping is shaped.
class TLMDEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TLMDEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    // Stores a different text with the caret before its first character and no selection, then
    // runs changed(); an equal text changes nothing.
    void setText(const QString &text);

    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    // Selects the whole text with the caret at its end; changed() does not run.
    void SelectAll();

    // Every line break (CR LF, CR or LF) as one blank.
    static QString joinLines(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

signals:
    // The text changed, by typing, pasting or code.
    void changed();

private:
    void textWasChanged();
    void pasteOneLine();
    void followShaping();

    bool m_settingByCode = false;
};
