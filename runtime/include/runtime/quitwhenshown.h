#pragma once

#include <QObject>

class QWidget;

namespace runtime {

// For start-up measurements only: when the environment variable KERFLINE_QUIT_WHEN_SHOWN is set,
// the program ends once the given window has been shown and painted. Otherwise it does nothing.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace runtime
