/*
 * Tests the application's default error handler, which turns an exception thrown from a connected
 * handler or from an object's own event handling into an error box instead of letting it escape.
 * SeenBoxes installs an answerer on the application's message service for as long as it lives. The
 * answerer records each request and answers Ok, so no box ever waits for a user. Its destructor
 * clears the answerer, so each test creates one before it triggers anything. The tests cover the
 * full-stop rule of errorBoxText, a throwing handler that runs again on the next signal, and
 * handlers that take only the signal arguments they name.
 */
#include "runtime/application.h"
#include "runtime/exceptions.h"
#include "runtime/handler.h"
#include "waitbudget.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// Picks whether the throwing handler is reached through a real mouse click on a shown button or
// through a direct QAction::trigger.
enum class Source { ButtonClick, MenuEntry };

// Records every error box the application shows while it lives.
class SeenBoxes {
public:
    SeenBoxes() {
        runtime::Application::instance()->messages().setAnswerer([this](const runtime::MessageRequest &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
    }
    ~SeenBoxes() { runtime::Application::instance()->messages().clearAnswerer(); }
    // Copying is deleted because the answerer captures this: a copy would not hold the recorded
    // boxes, and its destructor would clear the answerer that the original still relies on.
    SeenBoxes(const SeenBoxes &) = delete;
    SeenBoxes &operator=(const SeenBoxes &) = delete;

    QList<runtime::MessageRequest> boxes;
};

// An object whose own event handling raises, outside any handler the program runs.
class RaisingReceiver : public QObject {
public:
    bool event(QEvent *event) override {
        // Only QEvent::User raises; every other event goes on to QObject::event as usual.
        if (event->type() == QEvent::User)
            throw runtime::EListError(QStringLiteral("List index out of bounds (-1)"));
        return QObject::event(event);
    }
};

} // namespace

// Registers Source so that QTest::addColumn and QFETCH can carry it as a data column.
Q_DECLARE_METATYPE(Source)

// The default error handler: an exception that leaves a handler lands in the error box.
class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { runtime::Application::instance()->setTitle("Marlwick Kerfline"); }

    // The rows compare each message's last character with the full stop. Characters that sort
    // before it, such as '!', ')' and ',', are kept as they are. Characters after it get a '.'
    // appended, so "a/" becomes "a/.". A message already ending in '.' is left alone, and an empty
    // message stays empty.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "x"
                                << "x.";
        QTest::newRow("full stop") << "x."
                                   << "x.";
        QTest::newRow("exclamation sorts before") << "x!"
                                                  << "x!";
        QTest::newRow("closing parenthesis sorts before") << "(-1)"
                                                          << "(-1)";
        QTest::newRow("comma sorts before") << "a,"
                                            << "a,";
        QTest::newRow("slash sorts after") << "a/"
                                           << "a/.";
        QTest::newRow("digit sorts after") << "code 5"
                                           << "code 5.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(runtime::Application::errorBoxText(message), shown);
    }

    // The error is shown where the handler is called: nothing unwinds through Qt's event delivery
    // (under the address sanitizer, an unwinding click leaks its event's data), nothing reaches the
    // caller, and the program goes on.
    void handlerThatThrowsShowsBoxAndGoesOn_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("ownError");
        QTest::addColumn<QString>("shown");
        QTest::newRow("click, own error") << Source::ButtonClick << true << "File not found.";
        QTest::newRow("click, standard error") << Source::ButtonClick << false << "Out of memory.";
        QTest::newRow("menu entry, own error") << Source::MenuEntry << true << "File not found.";
        QTest::newRow("menu entry, standard error") << Source::MenuEntry << false << "Out of memory.";
    }
    void handlerThatThrowsShowsBoxAndGoesOn() {
        QFETCH(Source, source);
        QFETCH(bool, ownError);
        QFETCH(QString, shown);
        SeenBoxes seen;
        int runs = 0;
        const auto raise = [&] {
            ++runs;
            if (ownError)
                throw runtime::EInOutError(2, "File not found");
            throw std::runtime_error("Out of memory");
        };
        QPushButton button;
        QAction action;
        QObject::connect(&button, &QPushButton::clicked, &button, runtime::handler(raise));
        QObject::connect(&action, &QAction::triggered, &action, runtime::handler(raise));
        button.show();
        QVERIFY(waitbudget::windowExposed(&button));

        // Two rounds show that the first throw neither disconnects nor disables the handler: runs
        // and the box count must both equal the round number each time.
        for (int round = 1; round <= 2; ++round) {
            bool escaped = false;
            // Anything the click or trigger lets reach the test lands in the catch-all and sets
            // escaped.
            try {
                if (source == Source::ButtonClick)
                    QTest::mouseClick(&button, Qt::LeftButton);
                else
                    action.trigger();
            } catch (...) {
                escaped = true;
            }
            QVERIFY(!escaped);
            QCOMPARE(runs, round);
            QCOMPARE(seen.boxes.size(), round);
            const runtime::MessageRequest &box = seen.boxes.back();
            QCOMPARE(box.kind, runtime::MessageRequest::Kind::ErrorBox);
            QCOMPARE(box.caption, QString("Marlwick Kerfline"));
            QCOMPARE(box.text, shown);
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
    }

    // A connection's handler takes as many of the signal's arguments as it names.
    void handlerTakesTheSignalsArguments() {
        SeenBoxes seen;
        QCheckBox box;
        QList<bool> states;
        int plain = 0;
        QObject::connect(&box, &QCheckBox::toggled, &box, runtime::handler([&](bool on) { states << on; }));
        // This lambda names no argument, so it counts each toggle without taking the bool.
        QObject::connect(&box, &QCheckBox::toggled, &box, runtime::handler([&] { ++plain; }));
        box.setChecked(true);
        box.setChecked(false);
        QCOMPARE(states, (QList<bool>{true, false}));
        QCOMPARE(plain, 2);
        QVERIFY(seen.boxes.isEmpty());
    }

    // The last resort: an error that leaves the program's own event handling, outside any
    // handler, still reaches the box.
    void errorOutsideAHandlerReachesTheBox() {
        SeenBoxes seen;
        RaisingReceiver receiver;
        QEvent event(QEvent::User);
        // sendEvent delivers the event at once, so the box must already have been recorded when
        // the call returns.
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(seen.boxes.size(), 1);
        QCOMPARE(seen.boxes[0].text, QString("List index out of bounds (-1)"));
        QCOMPARE(seen.boxes[0].caption, QString("Marlwick Kerfline"));
    }
};

int main(int argc, char **argv) {
    // The Application must exist before SeenBoxes or initTestCase calls Application::instance().
    runtime::Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
