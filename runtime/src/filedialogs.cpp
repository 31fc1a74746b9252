/*
 * Shows the open and save dialogs with Qt's own file dialog, taking filters in the
 * "description|patterns" form; a hook that a test installs answers in place of the dialog.
 */
#include "runtime/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace runtime {

QString TFileDialog::qtFilter(const QString &filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Pairs of description and patterns: "Text|*.txt;*.doc|All|*.*" becomes "Text (*.txt
    // *.doc);;All (*.*)", and a last description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute(QWidget *owner) {
    if (m_hook)
        return m_hook(*this);

    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The programs ask about overwriting themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(m_kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is accepted, for Open too, so a file that does not exist may come back.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!Title.isEmpty())
        dialog.setWindowTitle(Title);
    if (!Filter.isEmpty())
        dialog.setNameFilter(qtFilter(Filter));
    const QFileInfo current(FileName);
    // Starts in InitialDir, else the folder of an absolute FileName, else the current folder; a
    // relative FileName is offered by its file name alone.
    if (!InitialDir.isEmpty())
        dialog.setDirectory(InitialDir);
    else if (current.isAbsolute())
        dialog.setDirectory(current.absolutePath());
    else
        dialog.setDirectory(QDir::currentPath());
    if (!FileName.isEmpty())
        dialog.selectFile(current.isAbsolute() ? FileName : current.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // Like the system's dialog, a confirmed folder becomes the current directory.
    QDir::setCurrent(QFileInfo(FileName).absolutePath());
    return true;
}

} // namespace runtime
