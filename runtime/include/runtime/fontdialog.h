#pragma once

#include "runtime/tfont.h"

#include <functional>

class QWidget;

namespace runtime {

// A font dialog with effects (strike-out, underline, colour) listing scalable typefaces only.
// It keeps its own font: the dialog opens with it and an accepted choice is stored in it.
class TFontDialog {
public:
    TFontDialog();

    TFont &Font() { return m_font; }
    const TFont &Font() const { return m_font; }

    // What the user chose in one run of the dialog.
    struct Choice {
        QString family;
        int pointSize = 8;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool colourPicked = false;
        QColor colour;
        // The character set of the script shown when OK was pressed, and whether the user picked it.
        quint8 charset = ANSI_CHARSET;
        bool scriptPicked = false;
    };

    // Shows the dialog modally; true on OK, when the choice has been stored in Font().
    bool Execute(QWidget *owner = nullptr);

    // Stores a choice as OK does: name, height, style; the colour only when one was picked; the
    // script's character set only when the typeface changed (ignoring case) or a script was picked.
    // The pitch is left as it is.
    void accept(const Choice &choice);

    // Tests answer here instead of showing the dialog: fill in the choice and return whether OK.
    using ExecuteHook = std::function<bool(const TFontDialog &, Choice &)>;
    void setExecuteHook(ExecuteHook hook) { m_hook = std::move(hook); }

private:
    bool showDialog(QWidget *owner, Choice &choice);

    TFont m_font;
    ExecuteHook m_hook;
};

} // namespace runtime
