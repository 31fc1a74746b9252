#pragma once

#include <QScrollBar>

// The class library's slider: Qt's scroll bar that shows when it has the keyboard focus, as the
// style's own sliders do, by outlining its thumb in the highlight colour. Qt's scroll bars show no
// focus at all, so the arrow keys would move a slider nothing marks.
class TScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TScrollBar(QWidget *parent = nullptr);

    // Where the focus mark stands, in the slider's coordinates (empty while not focused).
    QRect focusMark() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
