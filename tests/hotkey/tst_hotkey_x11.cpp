#include "TLMDGlobalHotKey.h"
#include "runtime/application.h"
#include "runtime/exceptions.h"
#include "waitbudget.h"
#include "x11keys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

namespace {

using x11test::CtrlF;
using x11test::press;
using x11test::pressThenClick;
using x11test::WindowKeys;
using Probe = x11test::HotKeyProbe;
const auto hotKeyArgs = &x11test::HotKeyProbe::hotKeyArgs;

// The keyboard's modifier and lock state as the server has it now.
quint16 serverModifierState() {
    xcb_connection_t *c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    const quint16 mask = reply ? reply->mask : 0;
    std::free(reply);
    return mask;
}

// Counts the Ctrl+F presses that reach a widget.
class CtrlFCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F && (key->modifiers() & Qt::ControlModifier))
                ++count;
        }
        return false;
    }
};

xcb_connection_t *x11Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Gives a keysym to a key that has none, for as long as it lives.
class SpareKey {
public:
    explicit SpareKey(xcb_keysym_t keySym) {
        xcb_connection_t *c = x11Connection();
        const xcb_setup_t *setup = xcb_get_setup(c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto *map = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(count)), nullptr);
        if (!map)
            return;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        m_perKey = map->keysyms_per_keycode;
        for (int k = 0; k < count && !m_code; ++k) {
            bool none = true;
            for (int i = 0; i < m_perKey; ++i)
                none = none && syms[k * m_perKey + i] == XCB_NO_SYMBOL;
            if (none)
                m_code = xcb_keycode_t(setup->min_keycode + k);
        }
        std::free(map);
        if (m_code)
            change(keySym);
    }
    ~SpareKey() {
        if (m_code)
            change(XCB_NO_SYMBOL);
    }
    bool found() const { return m_code != 0; }

private:
    void change(xcb_keysym_t keySym) {
        std::vector<xcb_keysym_t> syms(size_t(m_perKey), XCB_NO_SYMBOL);
        syms[0] = keySym;
        xcb_change_keyboard_mapping(x11Connection(), 1, m_code, quint8(m_perKey), syms.data());
        xcb_flush(x11Connection());
    }

    xcb_keycode_t m_code = 0;
    int m_perKey = 0;
};

// A window with two line edits: Ctrl+W focuses the first, Ctrl+F the second.
struct TwoEdits {
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    TLMDGlobalHotKey *ctrlW = new TLMDGlobalHotKey(&window);
    TLMDGlobalHotKey *ctrlF = new TLMDGlobalHotKey(&window);
    int toSecond = 0;

    TwoEdits() {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        ctrlW->setHotKey(16471);
        ctrlF->setHotKey(CtrlF);
        QObject::connect(ctrlW, &TLMDGlobalHotKey::keyDown, first, [this] { first->setFocus(); });
        QObject::connect(ctrlF, &TLMDGlobalHotKey::keyDown, second, [this] {
            ++toSecond;
            second->setFocus();
        });
    }
    bool showWithFocusInFirst() {
        window.show();
        window.activateWindow();
        if (!waitbudget::windowActive(&window) || !ctrlW->isRegistered() || !ctrlF->isRegistered())
            return false;
        first->setFocus();
        return waitbudget::until([this] { return first->hasFocus(); });
    }
};

} // namespace

// The hot keys on a real X server with real key presses.
class TestHotKeyX11 : public QObject {
    Q_OBJECT
private:
    quint16 locksBefore = 0;

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }

    void init() { locksBefore = serverModifierState() & (XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2); }

    // A failed case may leave a lock on, a dialog or window up, or its answerer set, which would
    // outlive what it answers for.
    void cleanup() {
        runtime::Application::instance()->messages().clearAnswerer();
        const quint16 locks = serverModifierState() & (XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
        if ((locks ^ locksBefore) & XCB_MOD_MASK_LOCK)
            press("Caps_Lock");
        if ((locks ^ locksBefore) & XCB_MOD_MASK_2)
            press("Num_Lock");
        waitbudget::closeLeftWindows();
    }

    void windowKeysRegister_data() {
        QTest::addColumn<int>("value");
        for (int v : WindowKeys)
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void windowKeysRegister() {
        QFETCH(int, value);
        TLMDGlobalHotKey key;
        QVERIFY(!key.isRegistered());
        key.setHotKey(quint16(value));
        QVERIFY(key.isActive());
        QVERIFY(key.isRegistered());
        key.setActive(false);
        QVERIFY(!key.isRegistered());
        key.setActive(true);
        QVERIFY(key.isRegistered());
    }

    // A new value gives up the old combination and takes the new one.
    void newValueMovesTheGrab() {
        TLMDGlobalHotKey key;
        key.setHotKey(CtrlF);
        key.setHotKey(16471);
        QVERIFY(key.isRegistered());
        QSignalSpy spy(&key, &TLMDGlobalHotKey::keyDown);
        Probe other(hotKeyArgs({CtrlF, 16471}));
        TRY_VERIFY(other.saw("ready"));
        QVERIFY2(other.saw(QString("registered %1 1").arg(CtrlF)), qPrintable(other.lines().join('|')));
        QVERIFY(other.saw("registered 16471 0"));
        QVERIFY(press("ctrl+w"));
        TRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<quint16>(), quint16('W'));
    }

    // While one process holds the seven keys another cannot get them, and the first keeps them;
    // once the holder is gone the keys are free for the other.
    void keysHeldUntilDestroyed() {
        auto window = std::make_unique<QWidget>();
        std::vector<TLMDGlobalHotKey *> keys;
        for (int v : WindowKeys) {
            auto *key = new TLMDGlobalHotKey(window.get());
            key->setHotKey(quint16(v));
            QVERIFY(key->isRegistered());
            keys.push_back(key);
        }
        QSignalSpy ctrlF(keys.front(), &TLMDGlobalHotKey::keyDown);

        {
            Probe second(hotKeyArgs(WindowKeys));
            TRY_VERIFY(second.saw("ready"));
            for (int v : WindowKeys)
                QVERIFY2(second.saw(QString("registered %1 0").arg(v)), qPrintable(second.lines().join('|')));
            QVERIFY(press("ctrl+f"));
            TRY_COMPARE(ctrlF.count(), 1);
            QVERIFY(!second.saw(QString("hotkey %1").arg(CtrlF)));
        }

        window.reset();
        Probe after(hotKeyArgs(WindowKeys));
        TRY_VERIFY(after.saw("ready"));
        for (int v : WindowKeys)
            QVERIFY2(after.saw(QString("registered %1 1").arg(v)), qPrintable(after.lines().join('|')));
        QVERIFY(press("ctrl+f"));
        TRY_VERIFY(after.saw(QString("hotkey %1").arg(CtrlF)));
    }

    // The press reaches the holder while another client has the focus, and not that client.
    void pressReachesHolderNotFocusedClient() {
        TLMDGlobalHotKey key;
        key.setHotKey(CtrlF);
        QVERIFY(key.isRegistered());
        QSignalSpy spy(&key, &TLMDGlobalHotKey::keyDown);

        Probe focused({"--window"});
        TRY_VERIFY(focused.saw("active"));
        QVERIFY(press("x"));
        TRY_VERIFY(focused.saw("key X"));

        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<quint16>(), quint16('F'));
        QCOMPARE(spy[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));

        // Keys after it still go to the focused client, and Ctrl+F never did.
        QVERIFY(press("y"));
        TRY_VERIFY(focused.saw("key Y"));
        QVERIFY2(!focused.saw("key Ctrl+F"), qPrintable(focused.lines().join('|')));
        QCOMPARE(spy.count(), 1);
    }

    // Input the server reported after a press comes after its handler, input from before it comes
    // before, also when the program is busy as they come: xdotool runs while this thread waits for
    // it, so all of its events wait together for the next pass of the loop.
    void inputKeepsItsPlaceAroundThePress_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("delay");
        // What the first edit and the second one hold at the end.
        QTest::addColumn<QString>("typed");
        QTest::newRow("key after") << QStringList{"ctrl+f", "a"} << 20 << "|a";
        QTest::newRow("key after, no delay") << QStringList{"ctrl+f", "a"} << 0 << "|a";
        QTest::newRow("keys before and after") << QStringList{"b", "ctrl+f", "a"} << 20 << "b|a";
        const QStringList toAndFro{"c", "ctrl+f", "a", "ctrl+w", "b", "ctrl+f", "d"};
        QTest::newRow("presses in a row") << toAndFro << 20 << "cb|ad";
        QTest::newRow("presses in a row, no delay") << toAndFro << 0 << "cb|ad";
    }
    void inputKeepsItsPlaceAroundThePress() {
        QFETCH(QStringList, keys);
        QFETCH(int, delay);
        QFETCH(QString, typed);
        TwoEdits window;
        QVERIFY(window.showWithFocusInFirst());
        QVERIFY(press(keys, delay));
        TRY_COMPARE(window.first->text() + '|' + window.second->text(), typed);
    }

    // A click right after a press comes after its handler: the clicked widget keeps the focus.
    void clickAfterThePressComesAfterIt() {
        TwoEdits window;
        QVERIFY(window.showWithFocusInFirst());
        QVERIFY(pressThenClick({"ctrl+f"}, window.first->mapToGlobal(window.first->rect().center())));
        TRY_COMPARE(window.toSecond, 1);
        TRY_VERIFY(window.first->hasFocus());
    }

    // A second holder in the same process gets nothing, the first keeps the key, and the second
    // does not take it over when the first goes.
    void secondHolderInProcessStaysUnregistered() {
        auto first = std::make_unique<TLMDGlobalHotKey>();
        TLMDGlobalHotKey second;
        first->setHotKey(CtrlF);
        second.setHotKey(CtrlF);
        QVERIFY(first->isRegistered());
        QVERIFY(!second.isRegistered());
        QSignalSpy firstSpy(first.get(), &TLMDGlobalHotKey::keyDown);
        QSignalSpy secondSpy(&second, &TLMDGlobalHotKey::keyDown);

        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(firstSpy.count(), 1);
        QCOMPARE(secondSpy.count(), 0);

        first.reset();
        QVERIFY(!second.isRegistered());
        TLMDGlobalHotKey third;
        third.setHotKey(CtrlF);
        QVERIFY(third.isRegistered());
        QSignalSpy thirdSpy(&third, &TLMDGlobalHotKey::keyDown);
        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(thirdSpy.count(), 1);
        QCOMPARE(secondSpy.count(), 0);
    }

    // Caps Lock and Num Lock do not change which keys are hot.
    void locksDoNotMatter_data() {
        QTest::addColumn<QStringList>("locks");
        QTest::newRow("Caps Lock") << QStringList{"Caps_Lock"};
        QTest::newRow("Num Lock") << QStringList{"Num_Lock"};
        QTest::newRow("both") << QStringList{"Caps_Lock", "Num_Lock"};
    }
    void locksDoNotMatter() {
        QFETCH(QStringList, locks);
        TLMDGlobalHotKey key;
        key.setHotKey(CtrlF);
        QSignalSpy spy(&key, &TLMDGlobalHotKey::keyDown);

        const quint16 before = serverModifierState();
        for (const QString &lock : locks)
            QVERIFY(press(lock));
        QVERIFY(serverModifierState() != before);
        QVERIFY(press("ctrl+f"));
        for (const QString &lock : locks)
            QVERIFY(press(lock));
        QCOMPARE(serverModifierState(), before);
        TRY_COMPARE(spy.count(), 1);
    }

    // Other modifiers with the letter are another combination.
    void otherModifiersDoNotMatch() {
        TLMDGlobalHotKey key;
        key.setHotKey(CtrlF);
        QSignalSpy spy(&key, &TLMDGlobalHotKey::keyDown);
        QVERIFY(press("ctrl+shift+f"));
        QVERIFY(press("ctrl+alt+f"));
        QVERIFY(press("f"));
        // The server keeps the order, so once this press is in, the others would be too.
        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(spy.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
    }

    // The handler runs inside a modal dialog's own loop, and the dialog does not get the key.
    void pressWhileModalDialogOpen() {
        QWidget window;
        window.resize(300, 200);
        auto *key = new TLMDGlobalHotKey(&window);
        key->setHotKey(CtrlF);
        window.show();
        QVERIFY(waitbudget::windowExposed(&window));

        QDialog dialog(&window);
        auto *edit = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        CtrlFCounter counter;
        edit->installEventFilter(&counter);
        QObject::connect(key, &TLMDGlobalHotKey::keyDown, &dialog, &QDialog::accept);

        bool typed = false;
        QTimer::singleShot(0, &dialog, [&] {
            if (!waitbudget::until([&] { return dialog.isActiveWindow() && edit->hasFocus(); }))
                return dialog.reject();
            press("z");
            typed = waitbudget::until([&] { return edit->text() == "z"; });
            press("ctrl+f");
        });
        // Only a safeguard against a hang, beyond the two waits inside; the hot key ends the dialog
        // long before.
        QTimer::singleShot(3 * waitbudget::ms(), &dialog, &QDialog::reject);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(typed);
        QCOMPARE(counter.count, 0);
        QCOMPARE(edit->text(), QString("z"));
    }

    // A minimised window's keys still work, and the press does not restore it.
    void pressWhileMinimised() {
        QWidget window;
        window.resize(300, 200);
        auto *key = new TLMDGlobalHotKey(&window);
        key->setHotKey(CtrlF);
        QSignalSpy spy(key, &TLMDGlobalHotKey::keyDown);
        window.show();
        QVERIFY(waitbudget::windowExposed(&window));
        window.showMinimized();
        TRY_VERIFY(window.isMinimized());

        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(spy.count(), 1);
        QVERIFY(window.isMinimized());
    }

    // A key the keyboard map gains while the program runs can be made hot: the grabs follow the
    // server's map, which they keep.
    void keyboardMapChangesAreFollowed() {
        TLMDGlobalHotKey earlier;
        earlier.setHotKey(CtrlF);
        QVERIFY(earlier.isRegistered());
        constexpr quint16 CtrlF20 = 0x4000 | 0x83;
        {
            TLMDGlobalHotKey before;
            before.setHotKey(CtrlF20);
            if (before.isRegistered())
                QSKIP("This server's keyboard has F20 already");
        }
        constexpr xcb_keysym_t F20 = 0xffd1;
        const SpareKey spare(F20);
        QVERIFY(spare.found());
        TLMDGlobalHotKey key;
        const auto registers = [&key] {
            key.setHotKey(0);
            key.setHotKey(CtrlF20);
            return key.isRegistered();
        };
        TRY_VERIFY(registers());
        QSignalSpy spy(&key, &TLMDGlobalHotKey::keyDown);
        QVERIFY(press("ctrl+F20"));
        TRY_COMPARE(spy.count(), 1);
    }

    // An exception from the handler lands in the application's error box, and the key goes on working.
    void handlerErrorGoesToErrorBox() {
        auto *app = runtime::Application::instance();
        app->setTitle("Marlwick Kerfline");
        QList<runtime::MessageRequest> seen;
        app->messages().setAnswerer([&](const runtime::MessageRequest &r) {
            seen << r;
            return QMessageBox::Ok;
        });
        TLMDGlobalHotKey key;
        key.setHotKey(CtrlF);
        int runs = 0;
        QObject::connect(&key, &TLMDGlobalHotKey::keyDown, [&] {
            ++runs;
            throw runtime::Exception("Cannot focus a disabled or invisible window");
        });

        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("Cannot focus a disabled or invisible window."));
        QCOMPARE(seen[0].caption, QString("Marlwick Kerfline"));
        QVERIFY(press("ctrl+f"));
        TRY_COMPARE(runs, 2);
        QCOMPARE(seen.size(), 2);
        app->messages().clearAnswerer();
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestHotKeyX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hotkey_x11.moc"
