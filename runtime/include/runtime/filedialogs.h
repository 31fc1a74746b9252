#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace runtime {

// An open or save dialog that keeps its settings from one use to the next, as one object.
// Filters are written "Name|*.ext"; the dialog shows them the Qt way, "Name (*.ext)".
class TFileDialog {
public:
    enum class Kind { Open, Save };
    explicit TFileDialog(Kind kind) : m_kind(kind) {}

    QString FileName;
    QString Filter;
    QString Title;
    QString InitialDir;

    Kind kind() const { return m_kind; }

    // Shows the dialog modally; true when the user confirmed a file name (then FileName holds the
    // full path), false when cancelled (FileName keeps its value).
    bool Execute(QWidget *owner = nullptr);

    // Tests answer the dialog here instead of showing it: the hook sees the dialog's settings,
    // may set FileName, and returns whether the user confirmed.
    using ExecuteHook = std::function<bool(TFileDialog &)>;
    void setExecuteHook(ExecuteHook hook) { m_hook = std::move(hook); }

    static QString qtFilter(const QString &filter);

private:
    Kind m_kind;
    ExecuteHook m_hook;
};

} // namespace runtime
