// The real message dialog behind the seam: what each way of ending it answers, and where it shows.
#include "runtime/application.h"
#include "runtime/messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

using Action = std::function<void(QMessageBox &)>;
// Lets a std::function go into a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(Action)

namespace {

// Sends the key to whatever widget holds the focus inside the box, falling back to the box itself
// when nothing has it, so the key reaches the box the way a user's key would.
void key(QMessageBox &box, Qt::Key k) {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
    QTest::keyClick(target, k);
}

// The question the overwrite prompts ask, and the notice after a No.
runtime::MessageRequest request(bool question) {
    // A question has Yes as default and No for Escape. The notice has only Ok, which serves as
    // both.
    runtime::MessageRequest r;
    r.caption = QStringLiteral("Marlwick Kerfline");
    r.text = question ? QStringLiteral("Overwrite File?") : QStringLiteral("File not saved!");
    r.buttons = question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    r.defaultButton = question ? QMessageBox::Yes : QMessageBox::Ok;
    r.escapeButton = question ? QMessageBox::No : QMessageBox::Ok;
    return r;
}

} // namespace

class TestMessageDialog : public QObject {
    Q_OBJECT
private slots:
    void answers_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("answer");
        // Return presses the default, Yes. Escape and the close box both give the escape button,
        // No. For the notice, each way ends in Ok.
        QTest::newRow("question, Return")
            << true << Action([](QMessageBox &b) { key(b, Qt::Key_Return); }) << int(QMessageBox::Yes);
        QTest::newRow("question, Esc")
            << true << Action([](QMessageBox &b) { key(b, Qt::Key_Escape); }) << int(QMessageBox::No);
        QTest::newRow("question, close box")
            << true << Action([](QMessageBox &b) { b.close(); }) << int(QMessageBox::No);
        QTest::newRow("notice, Esc") << false << Action([](QMessageBox &b) { key(b, Qt::Key_Escape); })
                                     << int(QMessageBox::Ok);
        QTest::newRow("notice, close box")
            << false << Action([](QMessageBox &b) { b.close(); }) << int(QMessageBox::Ok);
    }
    void answers() {
        QFETCH(bool, question);
        QFETCH(Action, action);
        QFETCH(int, answer);
        bool seen = false;
        QRect placed;
        QTimer poll;
        poll.setInterval(10);
        // ask blocks in the box's own event loop, so a 10 ms poll finds the box from inside that
        // loop. seen makes the action run once, and the geometry is taken before the action can
        // move or close the box.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || seen || !box->isVisible())
                return;
            seen = true;
            placed = box->geometry();
            action(*box);
            // Whatever the action left, the box must end for the test to go on.
            if (box->isVisible())
                box->button(question ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        poll.start();
        runtime::MessageSeam seam;
        // Returns only after the box has ended. The answer is compared as an int against the row's
        // expected button.
        QCOMPARE(int(seam.ask(request(question))), answer);
        QVERIFY(seen);
        // Without an owner the box is centred on the screen.
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Two pixels of slack allow for rounding when an odd size is centred.
        QVERIFY2(
            (placed.center() - centre).manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("box centred at %1, %2").arg(placed.center().x()).arg(placed.center().y())));
    }
};

int main(int argc, char **argv) {
    // main is written by hand instead of QTEST_MAIN, so that runtime::Application, not a plain
    // QApplication, is the application object during the tests.
    runtime::Application app(argc, argv);
    TestMessageDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagedialog.moc"
