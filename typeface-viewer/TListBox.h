#pragma once

#include <QListWidget>

// A single-selection list box: once an entry is selected the user can move the selection but not
// clear it (Ctrl+click, Ctrl+Space and a click beside the entries leave it in place).
class TListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // The selected entry's index, -1 when none is selected.
    int itemIndex() const;
    // Selects the entry from code (-1 clears the selection); no selection signal is emitted.
    void setItemIndex(int index);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
};
