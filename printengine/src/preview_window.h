#pragma once

#include "page.h"
#include "preview_settings.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;

namespace vpe {

class PaperView;
class Ruler;

// The engine's own window for a document: the page on a paper view with rulers, a status bar, and
// the Print command (also Ctrl+P) that goes through the system's print dialog.
class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    PreviewWindow(std::shared_ptr<const Page> page, const PreviewSettings &settings);

    void apply(const PreviewSettings &settings);
    void pageChanged();
    // Shows the window, or brings it to the front when it is on show.
    void showPage();

    // The two halves of Print, apart so that a caller can print without the dialog: the document's
    // paper and orientation go into the printer, the dialog may change them, then the page is printed.
    Q_INVOKABLE void setUpPrinter(QPrinter *printer) const;
    Q_INVOKABLE bool printTo(QPrinter *printer) const;

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void print();
    void zoomBy(qreal factor);
    void placeWindow();
    QPoint keptOnScreen(QPoint topLeft, QSize frame) const;
    void updateRulers();
    void updateStatus();

    std::shared_ptr<const Page> page_;
    PreviewSettings settings_;
    PaperView *paperView_;
    QScrollArea *scrollArea_;
    Ruler *horizontalRuler_;
    Ruler *verticalRuler_;
    QWidget *rulerCorner_;
    QLabel *pageLabel_;
    QLabel *zoomLabel_;
    // The window frame's size is known only once the window manager has framed the window.
    bool fitWhenFramed_ = false;
};

} // namespace vpe
