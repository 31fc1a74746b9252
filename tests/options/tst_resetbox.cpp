// The real Reset question: only Yes and No answer it; Esc and the close box do nothing.

#include "stencil1.h"
#include "stencil1_ui.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>

using Answer = std::function<void(QMessageBox &)>;
// Shows the real main window, clicks Reset, and answers the real message box from a polling timer.
// Before answering, it checks the box's text, buttons, default and parent, and checks that Esc and
// close leave the box up. Each row answers one way, and the test then checks whether CheckBox3 was
// cleared and CheckBox2 set, as a reset does. The metatype lets an answer callable be a data
// column.
Q_DECLARE_METATYPE(Answer)

class ResetBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void answer_data();
    void answer();
};

namespace {

void key(int k) {
    // Keys go to the focused widget, or to the modal box when nothing has focus.
    QWidget *target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget();
    QTest::keyClick(target, Qt::Key(k));
}

} // namespace

void ResetBoxTest::answer_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("resets");

    QTest::newRow("Return takes the default, Yes")
        << Answer([](QMessageBox &) { key(Qt::Key_Return); }) << true;
    QTest::newRow("No button") << Answer([](QMessageBox &box) { box.button(QMessageBox::No)->click(); })
                               << false;
    QTest::newRow("Tab to No and space") << Answer([](QMessageBox &) {
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
    }) << false;
}

void ResetBoxTest::answer() {
    QFETCH(Answer, answer);
    QFETCH(bool, resets);

    runtime::Application::instance()->setTitle(QStringLiteral("Marlwick Kerfline"));
    TForm1 window;
    // Form1 points at this window for the run and is cleared once the click has returned.
    Form1 = &window;
    window.show();
    QVERIFY(waitbudget::windowActive(&window));
    // Turning Base on gives the reset something to undo: a reset leaves CheckBox3 off and
    // CheckBox2 on.
    window.ui().CheckBox3->setChecked(true);

    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = true;
        bool answered = false;
        // The checks run inside a lambda because QCOMPARE returns on failure; answered then stays
        // false and the No click below ends the box.
        [&] {
            QCOMPARE(box->text(), QStringLiteral("Are you sure you want to reset the pattern?"));
            QCOMPARE(box->windowTitle(), QStringLiteral("Pattern Reset"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            QCOMPARE(box->parentWidget(), &window);
            // Neither Esc nor the close box ends it.
            key(Qt::Key_Escape);
            box->close();
            // Processing events lets the Esc and close requests be handled before visibility is
            // read.
            QCoreApplication::processEvents();
            QVERIFY(box->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), box);
            answered = true;
            answer(*box);
        }();
        // A failed check must not leave the box waiting.
        if (!answered)
            box->button(QMessageBox::No)->click();
    });
    poll.start();
    window.ui().Button4->click();
    QVERIFY(seen);
    Form1 = nullptr;
    QCOMPARE(!window.ui().CheckBox3->isChecked(), resets);
    QCOMPARE(window.ui().CheckBox2->isChecked(), resets);
}

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    ResetBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resetbox.moc"
