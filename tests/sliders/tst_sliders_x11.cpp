#include "waitbudget.h"
#include "windowfixture.h"
#include "x11keys.h"

#include "TLMDGlobalHotKey.h"
#include "TLMDShapeControl.h"
#include "waitbudget.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using x11test::CtrlF;
using x11test::press;
using x11test::WindowKeys;
using Probe = x11test::HotKeyProbe;
const auto hotKeyArgs = &x11test::HotKeyProbe::hotKeyArgs;

// The real designer program, as a second copy beside the window under test.
class Designer {
public:
    Designer() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(STENCIL_PROGRAM, {});
    }
    ~Designer() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Its main window's X id once mapped, or an empty string.
    QString window() {
        QProcess search;
        search.start("xdotool",
                     {"search", "--sync", "--onlyvisible", "--pid", QString::number(m_process.processId()),
                      "--name", "^Marlwick Kerfline V1\\.7$"});
        if (!search.waitForFinished(waitbudget::ms())) {
            search.kill();
            search.waitForFinished();
            return {};
        }
        return QString::fromUtf8(search.readAllStandardOutput()).section('\n', 0, 0).trimmed();
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

// The share of dark pixels in what the screen shows of a widget.
double inkOnScreen(QWidget *widget) {
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage shot = widget->screen()
                            ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    qint64 dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(row[x]) < 128 ? 1 : 0;
    }
    return double(dark) / double(qMax(1, shot.width() * shot.height()));
}

} // namespace

// The designer's hot keys and sliders on a real X server, driven by real key presses.
class TestSlidersX11 : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<WindowFixture> f;

    void showActive() {
        f->form().show();
        f->form().activateWindow();
        QVERIFY(waitbudget::windowActive(&f->form()));
    }
    QString labelText() const { return f->ui().Label13->text(); }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }
    void init() { f = std::make_unique<WindowFixture>(); }
    // A failed case may leave a dialog, a message box or the window up: none is left for the next.
    void cleanup() {
        f.reset();
        waitbudget::closeLeftWindows();
    }

    void windowHoldsAllSevenKeys() {
        for (int i = 1; i <= 7; ++i) {
            auto *key = f->form().findChild<TLMDGlobalHotKey *>(QStringLiteral("LMDGlobalHotKey%1").arg(i));
            QVERIFY(key && key->isRegistered());
        }
    }

    // Ctrl+F from the text box focuses the letter-size slider; the arrows then size the letters.
    void ctrlFThenArrowsSizeTheLetters() {
        showActive();
        Ui::TForm1 &ui = f->ui();
        ui.LMDEdit1->setFocus();
        TRY_VERIFY(ui.LMDEdit1->hasFocus());
        TRY_VERIFY(inkOnScreen(ui.LMDShapeControl1) > 0);
        const double inkBefore = inkOnScreen(ui.LMDShapeControl1);
        const QString textBefore = ui.LMDEdit1->text();

        QVERIFY(press("ctrl+f"));
        TRY_VERIFY(ui.ScrollBar1->hasFocus());
        QCOMPARE(ui.LMDEdit1->text(), textBefore);

        QVERIFY(press("Right"));
        TRY_COMPARE(labelText(), QString("Font Size: 81"));
        QVERIFY(press("Down"));
        TRY_COMPARE(labelText(), QString("Font Size: 82"));
        QVERIFY(press(QStringList{"Left", "Up", "Up"}));
        TRY_COMPARE(labelText(), QString("Font Size: 79"));
        QVERIFY(press("Next")); // Page Down
        TRY_COMPARE(labelText(), QString("Font Size: 80"));

        QVERIFY(press(QStringList(40, "Right")));
        TRY_COMPARE(labelText(), QString("Font Size: 120"));
        QCOMPARE(ui.LMDShapeControl1->Caption().Font().Size(), 120);
        TRY_VERIFY2(inkOnScreen(ui.LMDShapeControl1) > inkBefore * 1.2,
                    qPrintable(QString("%1 -> %2").arg(inkBefore).arg(inkOnScreen(ui.LMDShapeControl1))));

        QVERIFY(press("End"));
        TRY_COMPARE(labelText(), QString("Font Size: 200"));
        QVERIFY(press("Home"));
        TRY_COMPARE(labelText(), QString("Font Size: 10"));
    }

    // Keys typed right after a hot key reach the slider it focused, keys typed before it the control
    // that had the focus, also when the program is busy as they come: xdotool runs while this
    // thread waits for it, so all of its events wait together for the next pass of the loop.
    void keysAroundAHotKeyKeepTheirOrder_data() {
        QTest::addColumn<QString>("startIn");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("focusedAtEnd");
        // ScrollBar1 to ScrollBar7; at the start 80, 960, 144, 0, 0, 0, 0.
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("height, Ctrl+K Home") << "ScrollBar3" << QStringList{"ctrl+k", "Home"} << "ScrollBar7"
                                             << QList<int>{80, 960, 144, 0, 0, 0, -100};
        QTest::newRow("height, Ctrl+C End") << "ScrollBar3" << QStringList{"ctrl+c", "End"} << "ScrollBar5"
                                            << QList<int>{80, 960, 144, 0, 100, 0, 0};
        QTest::newRow("height, Right Ctrl+K Home") << "ScrollBar3" << QStringList{"Right", "ctrl+k", "Home"}
                                                   << "ScrollBar7" << QList<int>{80, 960, 145, 0, 0, 0, -100};
        QTest::newRow("kerning, Ctrl+H Home Ctrl+W Home")
            << "ScrollBar7" << QStringList{"ctrl+h", "Home", "ctrl+w", "Home"} << "ScrollBar2"
            << QList<int>{80, 96, 47, 0, 0, 0, 0};
        QTest::newRow("text box, Ctrl+F Left") << "LMDEdit1" << QStringList{"ctrl+f", "Left"} << "ScrollBar1"
                                               << QList<int>{79, 960, 144, 0, 0, 0, 0};
    }
    void keysAroundAHotKeyKeepTheirOrder() {
        QFETCH(QString, startIn);
        QFETCH(QStringList, keys);
        QFETCH(QString, focusedAtEnd);
        QFETCH(QList<int>, positions);
        showActive();
        Ui::TForm1 &ui = f->ui();
        const QList<QScrollBar *> sliders{ui.ScrollBar1, ui.ScrollBar2, ui.ScrollBar3, ui.ScrollBar4,
                                          ui.ScrollBar5, ui.ScrollBar6, ui.ScrollBar7};
        const auto now = [&sliders] {
            QList<int> p;
            for (const QScrollBar *slider : sliders)
                p << slider->value();
            return p;
        };
        auto *start = f->form().findChild<QWidget *>(startIn);
        QVERIFY(start);
        start->setFocus();
        TRY_VERIFY(start->hasFocus());
        const QString textBefore = ui.LMDEdit1->text();

        QVERIFY(press(keys));
        TRY_COMPARE(now(), positions);
        QCOMPARE(f->form().focusWidget()->objectName(), focusedAtEnd);
        QCOMPARE(ui.LMDEdit1->text(), textBefore);
    }

    // Ctrl+C in the text box copies nothing: the corner slider takes the focus instead.
    void ctrlCCopiesNothing() {
        showActive();
        Ui::TForm1 &ui = f->ui();
        QGuiApplication::clipboard()->setText("clipboard before");
        ui.LMDEdit1->setFocus();
        TRY_VERIFY(ui.LMDEdit1->hasFocus());
        ui.LMDEdit1->selectAll();
        QVERIFY(press("ctrl+c"));
        TRY_VERIFY(ui.ScrollBar5->hasFocus());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("clipboard before"));
    }

    // With another client in front, Ctrl+F reaches the designer, and that client never sees it.
    void ctrlFWhileAnotherClientHasTheFocus() {
        showActive();
        Ui::TForm1 &ui = f->ui();
        ui.LMDEdit1->setFocus();
        Probe other({"--window"});
        TRY_VERIFY(other.saw("active"));
        QVERIFY(press("x"));
        TRY_VERIFY(other.saw("key X"));
        TRY_VERIFY(!f->form().isActiveWindow());

        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(f->form().focusWidget(), ui.ScrollBar1);
        QVERIFY(f->asked.empty());
        QVERIFY2(!other.saw("key Ctrl+F"), qPrintable(other.lines().join('|')));

        // Back in the designer, the arrows work on that slider.
        f->form().activateWindow();
        QVERIFY(waitbudget::windowActive(&f->form()));
        TRY_VERIFY(ui.ScrollBar1->hasFocus());
        QVERIFY(press("Right"));
        TRY_COMPARE(labelText(), QString("Font Size: 81"));
        QVERIFY2(!other.saw("key Ctrl+F"), qPrintable(other.lines().join('|')));
    }

    // Minimised: the key still works, without an error and without restoring the window.
    void ctrlWWhileMinimised() {
        showActive();
        f->form().showMinimized();
        TRY_VERIFY(f->form().isMinimized());
        TRY_VERIFY(!f->form().isActiveWindow());
        QVERIFY(press("ctrl+w"));
        TRY_COMPARE(f->form().focusWidget(), f->ui().ScrollBar2);
        QTest::qWait(200);
        QVERIFY(f->form().isMinimized());
        QVERIFY(f->asked.empty());
    }

    // Inside a modal dialog's loop: the slider is chosen, the dialog keeps the keyboard.
    void ctrlKBehindModalDialog() {
        showActive();
        QDialog dialog(&f->form());
        auto *edit = new QLineEdit(&dialog);
        bool typed = false;
        bool chosen = false;
        QTimer::singleShot(0, &dialog, [&] {
            if (!waitbudget::until([&] { return dialog.isActiveWindow() && edit->hasFocus(); }))
                return dialog.reject();
            press("ctrl+k");
            chosen = waitbudget::until([&] { return f->form().focusWidget() == f->ui().ScrollBar7; });
            press("z");
            typed = waitbudget::until([&] { return edit->text() == "z"; });
            dialog.accept();
        });
        // Beyond the three waits inside.
        QTimer::singleShot(4 * waitbudget::ms(), &dialog, &QDialog::reject);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(chosen);
        QVERIFY(typed);
        QVERIFY(f->asked.empty());
    }

    // Ctrl+T with the vertical slider hidden: the error box, also when pressed in another program.
    void ctrlTUnderMultilineShowsTheError() {
        showActive();
        f->ui().CheckBox1->setChecked(true);
        Probe other({"--window"});
        TRY_VERIFY(other.saw("active"));
        QVERIFY(press("ctrl+t"));
        TRY_COMPARE(f->asked.size(), size_t(1));
        QCOMPARE(f->asked.front().text, QString("Cannot focus a disabled or invisible window."));
        QVERIFY(!other.saw("key Ctrl+T"));
        f->ui().CheckBox1->setChecked(false);
        QVERIFY(press("ctrl+t"));
        TRY_COMPARE(f->form().focusWidget(), f->ui().ScrollBar4);
        QCOMPARE(f->asked.size(), size_t(1));
    }

    // A second designer beside this one gets none of the keys; this one keeps them. Once this one
    // is gone the keys are free, so the second one holds none of them.
    void secondDesignerGetsNoKeys() {
        showActive();
        Ui::TForm1 &ui = f->ui();
        ui.LMDEdit1->setFocus();

        Designer second;
        const QString secondWindow = second.window();
        QVERIFY2(!secondWindow.isEmpty(), "the second designer's window did not appear");
        x11test::activate(secondWindow);
        TRY_VERIFY(!f->form().isActiveWindow());

        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(f->form().focusWidget(), ui.ScrollBar1);
        QVERIFY(press("ctrl+k"));
        TRY_COMPARE(f->form().focusWidget(), ui.ScrollBar7);

        {
            Probe held(hotKeyArgs(WindowKeys));
            TRY_VERIFY(held.saw("ready"));
            for (int v : WindowKeys)
                QVERIFY2(held.saw(QString("registered %1 0").arg(v)), qPrintable(held.lines().join('|')));
        }

        f.reset();
        QCoreApplication::processEvents();
        QCOMPARE(second.process().state(), QProcess::Running);
        Probe after(hotKeyArgs(WindowKeys));
        TRY_VERIFY(after.saw("ready"));
        for (int v : WindowKeys)
            QVERIFY2(after.saw(QString("registered %1 1").arg(v)), qPrintable(after.lines().join('|')));
        QVERIFY(press("ctrl+f"));
        TRY_VERIFY(after.saw(QString("hotkey %1").arg(CtrlF)));
    }

    // The real program holds the keys while it runs and gives them back when it is closed.
    void closedDesignerFreesTheKeys() {
        f.reset();
        Designer only;
        const QString window = only.window();
        QVERIFY2(!window.isEmpty(), "the designer's window did not appear");
        {
            Probe held(hotKeyArgs(WindowKeys));
            TRY_VERIFY(held.saw("ready"));
            for (int v : WindowKeys)
                QVERIFY2(held.saw(QString("registered %1 0").arg(v)), qPrintable(held.lines().join('|')));
        }
        x11test::activate(window);
        QVERIFY(x11test::closeWithAltF4([&] { return only.process().state() == QProcess::NotRunning; }));
        TRY_VERIFY(only.process().state() == QProcess::NotRunning);
        QCOMPARE(only.process().exitCode(), 0);

        Probe after(hotKeyArgs(WindowKeys));
        TRY_VERIFY(after.saw("ready"));
        for (int v : WindowKeys)
            QVERIFY2(after.saw(QString("registered %1 1").arg(v)), qPrintable(after.lines().join('|')));
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestSlidersX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sliders_x11.moc"
