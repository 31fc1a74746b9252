/*
 * Checks where the about box lands beside a real main window that has its window-manager frame.
 * Each row places a main window at a given rectangle and waits for its frame. It then builds the
 * box from the component with bottom-right relative placement. The box's framed top-left is
 * compared with about::boxPosition given the same frame geometries, and the whole box must stay on
 * the 640 x 480 desktop.
 */
#include "TLMDAboutDlg.h"
#include "placement.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

// The about box's placement in a real X server with a window manager, on a 640 x 480 desktop.
class TestAboutPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // virtualGeometry spans all screens, so a larger or multi-screen desktop skips every case
        // rather than testing against the wrong bounds.
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        if (desktop.size() != QSize(640, 480))
            QSKIP("needs the 640 x 480 test desktop");
    }
    void cleanup() { waitbudget::closeLeftWindows(); }

    void placed_data() {
        QTest::addColumn<QRect>("mainForm");
        QTest::newRow("centred over the main window") << QRect(60, 40, 520, 400);
        // This window reaches 700 x 500, past both desktop edges, so the box cannot simply go at
        // its bottom right.
        QTest::newRow("main window towards the bottom right") << QRect(400, 300, 300, 200);
        QTest::newRow("main window towards the top left") << QRect(0, 0, 200, 120);
    }
    void placed() {
        QFETCH(QRect, mainForm);
        QWidget form;
        form.setWindowTitle(QStringLiteral("main"));
        form.setGeometry(mainForm);
        form.show();
        QVERIFY(waitbudget::windowExposed(&form));
        // The window manager's frame arrives after the window is mapped.
        TRY_VERIFY(form.frameGeometry() != form.geometry());

        TLMDAboutDlg component(&form);
        component.setCaptionTitle(QStringLiteral("Abiut Kerfline"));
        component.setAppname(QStringLiteral("Marlwick Kerfline 1.6"));
        component.setDescription(QStringLiteral("A description long enough to wrap onto a second line of the "
                                                "column beside the icon."));
        component.setRelatePos(TLMDAboutDlg::brMainForm);
        const std::unique_ptr<QDialog> box = component.build(&form);
        box->show();
        QVERIFY(waitbudget::windowExposed(box.get()));
        TRY_VERIFY(box->frameGeometry() != box->geometry());

        const QRect desktop(0, 0, 640, 480);
        const QPoint expected =
            about::boxPosition(form.frameGeometry(), box->frameGeometry().size(), desktop);
        // TRY_COMPARE retries, since the window manager may still move the box after its frame
        // appears.
        TRY_COMPARE(box->frameGeometry().topLeft(), expected);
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
