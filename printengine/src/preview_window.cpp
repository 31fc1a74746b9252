/*
 * Builds the preview window around a shared page. A grid puts the rulers beside a scroll area
 * whose widget is the paper view, and an event filter on that view keeps each ruler's origin on
 * the page's on-screen edge. Settings go through apply, which re-places the window only when its
 * placement or keepOnScreen changed. Print runs the system dialog from a queued slot and checks
 * whether the window survived the dialog. Zoom steps are clamped to the range given below.
 */
#include "preview_window.h"

#include "page_output.h"
#include "paper_view.h"
#include "ruler.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace vpe {
namespace {

// These are the bounds for zoomBy. From 1.0, six steps of 1.25 reach about 3.81, and the seventh
// step is clamped to 4.0.
constexpr qreal minimumZoom = 0.25;
constexpr qreal maximumZoom = 4.0;

} // namespace

PreviewWindow::PreviewWindow(std::shared_ptr<const Page> page, const PreviewSettings &settings)
    : page_(std::move(page)) {
    // The host's own windows decide when it ends: a preview left on show must not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    rulerCorner_ = new QWidget(central);
    horizontalRuler_ = new Ruler(Qt::Horizontal, central);
    verticalRuler_ = new Ruler(Qt::Vertical, central);
    scrollArea_ = new QScrollArea(central);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    paperView_ = new PaperView(page_, scrollArea_);
    scrollArea_->setWidget(paperView_);
    // The rulers take row 0 and column 0, with the corner filler between them, so each ruler runs
    // along one edge of the scroll area.
    grid->addWidget(rulerCorner_, 0, 0);
    grid->addWidget(horizontalRuler_, 0, 1);
    grid->addWidget(verticalRuler_, 1, 0);
    grid->addWidget(scrollArea_, 1, 1);
    setCentralWidget(central);
    // The view moves inside the scroll area when it scrolls or the window resizes: the rulers follow.
    paperView_->installEventFilter(this);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    // No shortcut: the host holds Ctrl+P, with its other Ctrl+letter keys, system-wide.
    QAction *printAction = file->addAction(tr("&Print..."));
    // From the event loop, once the menu has closed: the document may be closed while the print
    // dialog runs, and this window and its menu go with it.
    connect(printAction, &QAction::triggered, this, &PreviewWindow::print, Qt::QueuedConnection);
    QMenu *view = menuBar()->addMenu(tr("&View"));
    QAction *zoomIn = view->addAction(tr("Zoom &In"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, [this] { zoomBy(1.25); });
    QAction *zoomOut = view->addAction(tr("Zoom &Out"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] { zoomBy(1 / 1.25); });

    pageLabel_ = new QLabel(this);
    zoomLabel_ = new QLabel(this);
    statusBar()->addWidget(pageLabel_, 1);
    statusBar()->addPermanentWidget(zoomLabel_);

    // This default size holds unless the settings carry a placement, which placeWindow then
    // applies.
    resize(800, 600);
    apply(settings);
    updateStatus();
}

void PreviewWindow::apply(const PreviewSettings &settings) {
    // The new settings are compared with settings_ before it is overwritten. In the constructor
    // settings_ has no placement, so any placement given at creation counts as a change and is
    // applied.
    const bool placementChanged =
        settings.placement != settings_.placement || settings.keepOnScreen != settings_.keepOnScreen;
    settings_ = settings;
    setWindowTitle(settings_.title);
    statusBar()->setVisible(settings_.statusBar);
    rulerCorner_->setVisible(settings_.rulers);
    horizontalRuler_->setVisible(settings_.rulers);
    verticalRuler_->setVisible(settings_.rulers);
    horizontalRuler_->setUnit(settings_.rulerUnit);
    verticalRuler_->setUnit(settings_.rulerUnit);
    scrollArea_->horizontalScrollBar()->setTracking(settings_.scrollerTracking);
    scrollArea_->verticalScrollBar()->setTracking(settings_.scrollerTracking);
    if (placementChanged)
        placeWindow();
}

void PreviewWindow::placeWindow() {
    // Without a placement, the window keeps its size and position.
    if (!settings_.placement)
        return;
    const QRect wanted = *settings_.placement;
    resize(wanted.size());
    // This is the frame's extra size over the client area, added to the wanted inside size. Before
    // the window manager frames the window the two sizes are equal, so frame comes out equal to
    // the wanted size.
    const QSize frame = frameGeometry().size() - size() + wanted.size();
    // When the real frame is not yet known, the fit is done again in moveEvent once it is.
    fitWhenFramed_ = settings_.keepOnScreen && frame == wanted.size();
    move(settings_.keepOnScreen ? keptOnScreen(wanted.topLeft(), frame) : wanted.topLeft());
}

QPoint PreviewWindow::keptOnScreen(QPoint topLeft, QSize frame) const {
    // The screen under the point is used, else the primary screen; with neither, the point is
    // returned unchanged.
    QScreen *screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    // Each upper bound is kept at least at the area's edge so that clamp's bounds stay ordered
    // when the frame is larger than the area. For example, in an area 1920 wide, a frame 800 wide
    // at x 1500 moves to x 1120.
    return {std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
            std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()))};
}

void PreviewWindow::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    // This runs once: the first move while shown with a real frame, whose size then differs from
    // the client size, clears the flag and refits the window.
    if (fitWhenFramed_ && isVisible() && frameGeometry().size() != size()) {
        fitWhenFramed_ = false;
        const QPoint fitted = keptOnScreen(frameGeometry().topLeft(), frameGeometry().size());
        if (fitted != frameGeometry().topLeft())
            move(fitted);
    }
}

void PreviewWindow::pageChanged() {
    paperView_->pageChanged();
    updateRulers();
}

void PreviewWindow::showPage() {
    // The page scrolls to the top before showing only when jumpTop is set.
    if (settings_.jumpTop)
        scrollArea_->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
    updateRulers();
}

void PreviewWindow::setUpPrinter(QPrinter *printer) const {
    vpe::setUpPrinter(*page_, settings_.title, *printer);
}

bool PreviewWindow::printTo(QPrinter *printer) const {
    return printPage(*page_, *printer);
}

void PreviewWindow::print() {
    // HighResolution gives the printer's own resolution, which paintOn turns into device pixels
    // per point.
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer);
    // The document may be closed while the dialog runs its own loop; then this window is gone
    // when the dialog returns, and the dialog with it.
    const QPointer<PreviewWindow> self(this);
    const QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, this);
    const int result = dialog->exec();
    // If the window is gone, the dialog went with it as its child, so neither may be touched.
    if (!self)
        return;
    // Otherwise the dialog would stay alive as a child of this window.
    delete dialog;
    // The printer now holds whatever paper and settings the dialog left in it.
    if (result == QDialog::Accepted)
        printTo(&printer);
}

void PreviewWindow::zoomBy(qreal factor) {
    // The zoom is multiplied first and then clamped, so zooming in at 4.0 leaves it at 4.0.
    paperView_->setZoom(std::clamp(paperView_->zoom() * factor, minimumZoom, maximumZoom));
    updateRulers();
    updateStatus();
}

void PreviewWindow::updateRulers() {
    const QRectF page = paperView_->pageRect();
    // The page's top-left in window coordinates, minus the ruler's own top-left, gives the page
    // edge in ruler pixels. For example, a page at window x 54 with the ruler at x 22 gives an
    // origin of 32.
    const QPoint horizontalOrigin =
        paperView_->mapTo(this, page.topLeft().toPoint()) - horizontalRuler_->mapTo(this, QPoint(0, 0));
    const QPoint verticalOrigin =
        paperView_->mapTo(this, page.topLeft().toPoint()) - verticalRuler_->mapTo(this, QPoint(0, 0));
    const qreal ppi = paperView_->pixelsPerInch();
    horizontalRuler_->setScale(horizontalOrigin.x(), page.width(), ppi);
    verticalRuler_->setScale(verticalOrigin.y(), page.height(), ppi);
}

void PreviewWindow::updateStatus() {
    // A Page holds a single page, so the count is always one of one.
    pageLabel_->setText(tr("Page %1 of %2").arg(1).arg(1));
    // Two zoom-out steps from 1.0 give 0.64, shown as 64%.
    zoomLabel_->setText(tr("%1%").arg(std::lround(paperView_->zoom() * 100)));
}

void PreviewWindow::closeEvent(QCloseEvent *event) {
    QMainWindow::closeEvent(event);
    // Only an accepted close is signalled.
    if (event->isAccepted())
        emit closedByUser();
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == paperView_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateRulers();
    // Every event is passed on, so the filter never swallows one.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vpe
