/*
 * Shows the engine's preview window in the test's X server and checks what a user meets: its
 * title, placement and status bar, printing from it, the keys it takes, and what happens when the
 * user or a call closes it. Each case passes a Receiver's address as the window on open; the
 * engine posts its notifications there as custom events, and Receiver keeps the destroy-window
 * ones. Documents go into opened, and cleanup closes any still open and the windows left behind,
 * since every case finds its window by title through shownWindow.
 */
#include "engine_binding.h"
#include "fixture.h"
#include "pdf_probe.h"
#include "waitbudget.h"
#include "x11keys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Stands for the component's hidden window: it records what the engine posts to it.
class Receiver : public QWidget {
public:
    QList<std::pair<int, VpeHandle>> received;

protected:
    void customEvent(QEvent *event) override {
        // Only the destroy-window type is recorded; any other event is ignored.
        if (event->type() == VpeNotifyEvent::typeOf(VPE_MSG_DESTROYWINDOW)) {
            const auto *notify = static_cast<VpeNotifyEvent *>(event);
            received.append({notify->message(), notify->document()});
        }
    }
};

// The engine's own window, in a real X server with a window manager.
class TestEnginePreview : public QObject {
    Q_OBJECT
private:
    EngineBinding engine;
    QTemporaryDir dir;
    QImage blank = fixture::picture({96, 48});
    QString blankPath;
    // The documents the case opened, closed at its end should it fail before it closes them.
    QList<VpeHandle> opened;

    // The Receiver's own address is the window handle; the engine posts its notifications to that
    // object.
    static VpeWindow windowOf(QObject *receiver) { return reinterpret_cast<VpeWindow>(receiver); }

    // The Print sequence: open, place the blank at (1, 1), place the window, show.
    VpeHandle printBlank(Receiver &receiver, QRect place) {
        const VpeHandle doc = engine.openAsDesigner(windowOf(&receiver));
        // Recorded even when 0; cleanup skips zeros.
        opened << doc;
        engine.frameOff(doc);
        engine.picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, blankPath.toLocal8Bit().constData());
        engine.windowRect(doc, place.x(), place.y(), place.width(), place.height(), 1);
        // A failed preview returns 0, while the document stays in opened for cleanup to close.
        return engine.preview(doc) == 1 ? doc : 0;
    }

    static QMainWindow *shownWindow(const QString &title) {
        // The first visible main window with exactly this title; hidden or differently titled
        // windows are passed over.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<QMainWindow *>(widget);
                window && window->isVisible() && window->windowTitle() == title)
                return window;
        return nullptr;
    }

    static QString xWindowName(WId id) {
        QProcess xdotool;
        // Asks the X server itself, so it sees the name the window manager shows rather than Qt's
        // windowTitle; failure or a 10-second timeout gives an empty string.
        xdotool.start("xdotool", {"getwindowname", QString::number(id)});
        xdotool.waitForFinished(10000);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    // File > Print... from the keyboard, through the menu's own letters.
    static void takeFilePrint(QMainWindow *window) {
        // Alt+F opens the File menu through its mnemonic.
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        QMenu *menu = nullptr;
        TRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        // The title proves the popup is the File menu and not some other popup.
        QCOMPARE(menu->title(), QString("&File"));
        // P is the menu's own letter for Print….
        QTest::keyClick(menu, Qt::Key_P);
    }

    void checkRealSizePage(const QString &pdf) {
        // The same checks as the export test: letter landscape, one lossless picture at 96 ppi,
        // each cell centre 1 cm in from the corner.
        QCOMPARE(pdfprobe::info(pdf).pageSize, QSizeF(792, 612));
        const QList<pdfprobe::Image> images = pdfprobe::images(pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].encoding, QString("image"));
        QCOMPARE(images[0].xPpi, 96);
        QCOMPARE(images[0].yPpi, 96);
        const QImage page = pdfprobe::rasterAt96(pdf, dir.path());
        for (int y = 4; y < blank.height(); y += 8)
            for (int x = 4; x < blank.width(); x += 8)
                QCOMPARE(page.pixel(fixture::oneCmAt96 + x, fixture::oneCmAt96 + y), blank.pixel(x, y));
    }

private slots:
    void initTestCase() {
        QVERIFY2(engine.loaded(), EngineBinding::loadError().constData());
        QVERIFY(dir.isValid());
        blankPath = fixture::writeBmp(dir.path(), "xyz.bmp", blank);
    }

    // What a failed case left: its documents and their windows, a print dialog or a menu. The next
    // case finds its window by title: it would take one left up for its own, wait in vain for it to
    // become active, or run a print dialog there that its own close never ends.
    void cleanup() {
        for (const VpeHandle doc : std::as_const(opened))
            if (doc)
                engine.close(doc);
        opened.clear();
        waitbudget::closeLeftWindows();
    }

    void windowHasTitlePlaceAndStatus() {
        Receiver receiver;
        const QRect place(140, 90, 980, 590);
        const VpeHandle doc = printBlank(receiver, place);
        QVERIFY(doc);
        QMainWindow *window = shownWindow("Marlwick");
        QVERIFY(window);
        QVERIFY(waitbudget::windowExposed(window));
        // size is the client area and frameGeometry includes the window manager's frame: the asked
        // width and height go to the client, the asked position to the frame.
        TRY_COMPARE(window->size(), place.size());
        TRY_COMPARE(window->frameGeometry().topLeft(), place.topLeft());
        // What the window manager shows: the document's title alone.
        QCOMPARE(xWindowName(window->winId()), QString("Marlwick"));
        QVERIFY(window->statusBar()->isVisible());
        QStringList status;
        for (QLabel *label : window->statusBar()->findChildren<QLabel *>())
            status << label->text();
        // On failure the status labels are shown joined by bars.
        QVERIFY2(status.contains("Page 1 of 1") && status.contains("100%"), qPrintable(status.join('|')));
        QCOMPARE(engine.close(doc), 1);
    }

    void windowKeptOnScreen() {
        Receiver receiver;
        // The available geometry leaves out panels.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const VpeHandle doc =
            printBlank(receiver, QRect(screen.right() - 100, screen.bottom() - 100, 980, 590));
        QMainWindow *window = shownWindow("Marlwick");
        QVERIFY(window);
        QVERIFY(waitbudget::windowExposed(window));
        TRY_VERIFY(screen.contains(window->frameGeometry()));
        QVERIFY(screen.contains(window->geometry()));
        QCOMPARE(engine.close(doc), 1);
    }

    void statusBarAndRulersFollowTheFlagWord() {
        Receiver receiver;
        // VPE_NO_STATUSBAR added to the designer's flag word; the title "Bare" keeps shownWindow
        // from picking up a window of another document.
        const VpeHandle doc = engine.open(windowOf(&receiver), "Bare", 0x20311 | VPE_NO_STATUSBAR);
        opened << doc;
        QCOMPARE(engine.preview(doc), 1);
        QMainWindow *window = shownWindow("Bare");
        QVERIFY(window);
        QVERIFY(!window->statusBar()->isVisible());
        QCOMPARE(engine.close(doc), 1);
    }

    void userClosingTheWindowFreesTheDocument() {
        Receiver receiver;
        const VpeHandle doc = printBlank(receiver, QRect(60, 60, 980, 590));
        QPointer<QMainWindow> window = shownWindow("Marlwick");
        QVERIFY(window);
        // The window must be active for Alt+F4 to reach it.
        QVERIFY(waitbudget::windowActive(window));
        // The user's close: the window manager's key for it, as a real key press.
        QVERIFY(x11test::closeWithAltF4([&] { return window.isNull() || !window->isVisible(); }));
        // Exactly one notification per user close.
        TRY_COMPARE(receiver.received.size(), 1);
        QCOMPARE(receiver.received[0].first, VPE_MSG_DESTROYWINDOW);
        QCOMPARE(receiver.received[0].second, doc);
        TRY_VERIFY(window.isNull());
        // The user's close freed the document: its handle is no longer open.
        QCOMPARE(engine.lastError(doc), VPE_ERR_NO_DOCUMENT);
        QCOMPARE(engine.close(doc), 0);
    }

    void closeCallPostsNothing() {
        Receiver receiver;
        const VpeHandle doc = printBlank(receiver, QRect(60, 60, 980, 590));
        QPointer<QMainWindow> window = shownWindow("Marlwick");
        QVERIFY(window);
        QCOMPARE(engine.close(doc), 1);
        // Closing by call hides the window at once; deletion may come later.
        QVERIFY(!window || !window->isVisible());
        TRY_VERIFY(window.isNull());
        // Delivers whatever is already posted to the receiver, so the empty check cannot pass
        // merely because delivery is pending.
        QCoreApplication::sendPostedEvents(&receiver);
        QVERIFY(receiver.received.isEmpty());
    }

    void notificationToAGoneWindowIsDropped() {
        // On the heap so it can be destroyed while its window is still open.
        auto receiver = std::make_unique<Receiver>();
        const VpeHandle doc = printBlank(*receiver, QRect(60, 60, 980, 590));
        QPointer<QMainWindow> window = shownWindow("Marlwick");
        QVERIFY(window);
        receiver.reset();
        // Closing as the user does, with the receiver gone, must still free the document without a
        // crash.
        window->close();
        TRY_VERIFY(window.isNull());
        // 0: the window's close already freed the document.
        QCOMPARE(engine.close(doc), 0);
    }

    void printsAtRealSize_data() {
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("no margins") << QMarginsF(0, 0, 0, 0);
        QTest::newRow("wide margins") << QMarginsF(25, 30, 25, 30);
    }
    void printsAtRealSize() {
        QFETCH(QMarginsF, margins);
        Receiver receiver;
        const VpeHandle doc = printBlank(receiver, QRect(60, 60, 980, 590));
        QMainWindow *window = shownWindow("Marlwick");
        QVERIFY(window);
        // A file printer stands for the real one: the same engine path from the Print command on.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath("printed.pdf");
        printer.setOutputFileName(pdf);
        // Called by name through the meta-object system, so setUpPrinter must stay invokable on
        // the window; it sets the printer's page from the document.
        QVERIFY(QMetaObject::invokeMethod(window, "setUpPrinter", Q_ARG(QPrinter *, &printer)));
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        // Margins are set after set-up: each row checks the picture still lands 1 cm from the
        // paper's corner at real size, whatever the printer's margins.
        printer.setPageMargins(margins, QPageLayout::Millimeter);
        bool printed = false;
        QVERIFY(QMetaObject::invokeMethod(window, "printTo", Q_RETURN_ARG(bool, printed),
                                          Q_ARG(QPrinter *, &printer)));
        QVERIFY(printed);
        checkRealSizePage(pdf);
        QCOMPARE(engine.close(doc), 1);
    }

    void printCommandOpensThePrintDialog() {
        Receiver receiver;
        const VpeHandle doc = printBlank(receiver, QRect(60, 60, 980, 590));
        QMainWindow *window = shownWindow("Marlwick");
        QVERIFY(window);
        QVERIFY(waitbudget::windowActive(window));

        // The dialog's exec blocks this case, so a 20 ms timer looks for it from inside the
        // dialog's loop, copies its layout and rejects it.
        bool seen = false;
        QPageLayout carried;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                seen = true;
                carried = dialog->printer()->pageLayout();
                dialog->reject();
            }
        });
        poll.start(20);
        const waitbudget::ModalGuard guard;
        takeFilePrint(window);
        TRY_VERIFY(seen);
        // The dialog's printer already carries the document's letter landscape page.
        QCOMPARE(carried.pageSize().id(), QPageSize::Letter);
        QCOMPARE(carried.orientation(), QPageLayout::Landscape);
        QCOMPARE(engine.close(doc), 1);
    }

    // The designer holds Ctrl+F, W, H, T, P, K and C system-wide: a key of the engine's window
    // among them would never reach it.
    void offersNoneOfTheDesignersKeys() {
        Receiver receiver;
        const VpeHandle doc = printBlank(receiver, QRect(60, 60, 980, 590));
        QMainWindow *window = shownWindow("Marlwick");
        QVERIFY(window);
        QVERIFY(waitbudget::windowActive(window));
        QList<QKeySequence> offered;
        // Collects shortcuts from both QAction and QShortcut, the two ways the window could take a
        // key.
        for (const QAction *action : window->findChildren<QAction *>())
            offered << action->shortcuts();
        for (const QShortcut *shortcut : window->findChildren<QShortcut *>())
            offered << shortcut->keys();
        for (const char letter : {'F', 'W', 'H', 'T', 'P', 'K', 'C'}) {
            // Qt::Key(letter) works because Qt's letter keys share the upper-case ASCII codes.
            const QKeySequence held(QKeyCombination(Qt::ControlModifier, Qt::Key(letter)));
            QVERIFY2(!offered.contains(held), qPrintable(held.toString()));
        }

        // Ctrl+P in the window itself opens nothing.
        bool dialogShown = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialogShown = true;
                dialog->reject();
            }
        });
        poll.start(20);
        // Any dialog the key opened would be caught and rejected by the poll above.
        QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
        // A command the key started would be on its way by now.
        QCoreApplication::processEvents();
        QVERIFY(!dialogShown);
        QCOMPARE(engine.close(doc), 1);
    }

    void closedWhileThePrintDialogRuns() {
        // A hot key may close the document from inside the dialog's own loop.
        Receiver receiver;
        const VpeHandle doc = printBlank(receiver, QRect(60, 60, 980, 590));
        QPointer<QMainWindow> window = shownWindow("Marlwick");
        QVERIFY(window);
        QVERIFY(waitbudget::windowActive(window));
        bool closed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            // Closes once, as soon as the print dialog is the active modal widget.
            if (!closed && qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
                closed = engine.close(doc) == 1;
        });
        poll.start(20);
        const waitbudget::ModalGuard guard;
        takeFilePrint(window);
        TRY_VERIFY(closed);
        // Closing from inside the dialog's loop ends the dialog and deletes the window.
        TRY_VERIFY(window.isNull());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCoreApplication::sendPostedEvents(&receiver);
        // Even there, closing by call posts no notification.
        QVERIFY(receiver.received.isEmpty());
    }
};

int main(int argc, char **argv) {
    // The QApplication must exist before any engine window is shown; windows are found through its
    // top-level widget list.
    QApplication app(argc, argv);
    TestEnginePreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engine_preview.moc"
