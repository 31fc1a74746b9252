#include "TLMDAboutDlg.h"
#include "placement.h"

#include "runtime/application.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

// The about box's placement in a real X server with a window manager, on a 640 x 480 desktop.
class TestAboutPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        if (desktop.size() != QSize(640, 480))
            QSKIP("needs the 640 x 480 test desktop");
    }

    void placed_data() {
        QTest::addColumn<QRect>("mainForm");
        QTest::newRow("centred over the main window") << QRect(60, 40, 520, 400);
        QTest::newRow("main window towards the bottom right") << QRect(400, 300, 300, 200);
        QTest::newRow("main window towards the top left") << QRect(0, 0, 200, 120);
    }
    void placed() {
        QFETCH(QRect, mainForm);
        QWidget form;
        form.setWindowTitle(QStringLiteral("main"));
        form.setGeometry(mainForm);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The window manager's frame arrives after the window is mapped.
        QTRY_VERIFY_WITH_TIMEOUT(form.frameGeometry() != form.geometry(), 20000);

        TLMDAboutDlg component(&form);
        component.setCaptionTitle(QStringLiteral("Abiut Kerfline"));
        component.setAppname(QStringLiteral("Marlwick Kerfline 1.6"));
        component.setDescription(QStringLiteral("A description long enough to wrap onto a second line of the "
                                                "column beside the icon."));
        component.setRelatePos(TLMDAboutDlg::brMainForm);
        const std::unique_ptr<QDialog> box = component.build(&form);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTRY_VERIFY_WITH_TIMEOUT(box->frameGeometry() != box->geometry(), 20000);

        const QRect desktop(0, 0, 640, 480);
        const QPoint expected =
            about::boxPosition(form.frameGeometry(), box->frameGeometry().size(), desktop);
        QTRY_COMPARE_WITH_TIMEOUT(box->frameGeometry().topLeft(), expected, 20000);
        QVERIFY(desktop.contains(box->frameGeometry()));
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    TestAboutPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_placement.moc"
