/*
 * Checks how a 16-bit hot-key value splits into a key and Qt modifiers and how those map to an X
 * keysym and an X11 modifier mask, and that TLMDGlobalHotKey on the offscreen platform keeps its
 * values without registering or emitting. The table shows the encoding: 0x4000 is Ctrl, 0x2000
 * Shift, 0x8000 Alt, and the bits below 0x2000 are the key code. QTEST_MAIN supplies main.
 */
#include "TLMDGlobalHotKey.h"
#include "shortcut.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include <xcb/xproto.h>

// Shortcut values and the platform without X11 (the offscreen test platform).
class TestHotKey : public QObject {
    Q_OBJECT
private slots:
    void decoding_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("keySym");
        QTest::addColumn<int>("x11Mask");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const int xCtrl = XCB_MOD_MASK_CONTROL;
        // The window's seven keys: Ctrl with the upper-case letter's code, grabbed on the letter's key.
        QTest::newRow("Ctrl+F") << 16454 << int('F') << ctrl << quint32('f') << xCtrl;
        QTest::newRow("Ctrl+W") << 16471 << int('W') << ctrl << quint32('w') << xCtrl;
        QTest::newRow("Ctrl+H") << 16456 << int('H') << ctrl << quint32('h') << xCtrl;
        QTest::newRow("Ctrl+T") << 16468 << int('T') << ctrl << quint32('t') << xCtrl;
        QTest::newRow("Ctrl+P") << 16464 << int('P') << ctrl << quint32('p') << xCtrl;
        QTest::newRow("Ctrl+K") << 16459 << int('K') << ctrl << quint32('k') << xCtrl;
        QTest::newRow("Ctrl+C") << 16451 << int('C') << ctrl << quint32('c') << xCtrl;
        // The other flags and keys the encoding carries.
        QTest::newRow("Shift+A") << 0x2000 + 65 << 65 << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << quint32('a') << int(XCB_MOD_MASK_SHIFT);
        QTest::newRow("Alt+Z") << 0x8000 + 90 << 90 << Qt::KeyboardModifiers(Qt::AltModifier) << quint32('z')
                               << int(XCB_MOD_MASK_1);
        // 0xE000 sets all three modifier bits, and key code 0x70 gives the F1 keysym 0xFFBE.
        QTest::newRow("Ctrl+Alt+Shift+F1")
            << 0xE000 + 0x70 << 0x70 << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)
            << quint32(0xFFBE) << int(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT);
        QTest::newRow("Ctrl+5") << 16384 + '5' << int('5') << ctrl << quint32('5') << xCtrl;
        QTest::newRow("F24 alone") << 0x87 << 0x87 << Qt::KeyboardModifiers() << quint32(0xFFD5) << 0;
        QTest::newRow("Ctrl+Delete") << 16384 + 0x2E << 0x2E << ctrl << quint32(0xFFFF) << xCtrl;
        // No key at all, and a code with no key here: nothing to grab.
        QTest::newRow("none") << 0 << 0 << Qt::KeyboardModifiers() << quint32(0) << 0;
        // With no key the keysym is 0, yet the Ctrl mask is still derived from the modifiers.
        QTest::newRow("Ctrl alone") << 16384 << 0 << ctrl << quint32(0) << xCtrl;
        // 0x1FFF is the largest code below the Shift bit, and it maps to no keysym.
        QTest::newRow("unmapped code") << 16384 + 0x1FFF << 0x1FFF << ctrl << quint32(0) << xCtrl;
        // Lower-case letter codes are not letter keys.
        QTest::newRow("lower-case code") << 16384 + 'f' << int('f') << ctrl << quint32(0) << xCtrl;
    }
    void decoding() {
        QFETCH(int, value);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, keySym);
        QFETCH(int, x11Mask);
        // The value is narrowed to quint16 because values such as 0xE070 exceed a signed 16-bit
        // range.
        const hotkey::Shortcut s = hotkey::decodeShortcut(quint16(value));
        QCOMPARE(int(s.key), key);
        QCOMPARE(s.modifiers, modifiers);
        QCOMPARE(hotkey::keySymForVirtualKey(s.key), keySym);
        QCOMPARE(int(hotkey::x11ModifierMask(s.modifiers)), x11Mask);
    }

    // Without X11 the components take their values and register nothing, silently.
    void offscreenRegistersNothing() {
        // Guards that no real X server is present, so the later checks cannot grab real keys.
        QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
        std::vector<std::unique_ptr<TLMDGlobalHotKey>> keys;
        for (int value : {16454, 16471, 16456, 16468, 16464, 16459, 16451}) {
            auto key = std::make_unique<TLMDGlobalHotKey>();
            // A new component starts active and unregistered; setting a value keeps both states.
            QVERIFY(key->isActive());
            QVERIFY(!key->isRegistered());
            key->setHotKey(quint16(value));
            QCOMPARE(key->hotKey(), quint16(value));
            QVERIFY(key->isActive());
            QVERIFY(!key->isRegistered());
            keys.push_back(std::move(key));
        }
        QSignalSpy spy(keys.front().get(), &TLMDGlobalHotKey::keyDown);
        // Toggling activity off and on would try to register again; offscreen it still stays
        // unregistered.
        keys.front()->setActive(false);
        keys.front()->setActive(true);
        QVERIFY(!keys.front()->isRegistered());
        // Pending events are delivered so that any queued keyDown would show in the spy.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        keys.clear();
    }
};

QTEST_MAIN(TestHotKey)
#include "tst_hotkey.moc"
