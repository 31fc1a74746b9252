#include "runtime/application.h"
#include "runtime/exceptions.h"

#include <QPushButton>
#include <QTest>

// The default error handler: any exception leaving a handler lands in the error box.
class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "x" << "x.";
        QTest::newRow("full stop") << "x." << "x.";
        QTest::newRow("exclamation sorts before") << "x!" << "x!";
        QTest::newRow("closing parenthesis sorts before") << "(-1)" << "(-1)";
        QTest::newRow("comma sorts before") << "a," << "a,";
        QTest::newRow("slash sorts after") << "a/" << "a/.";
        QTest::newRow("digit sorts after") << "code 5" << "code 5.";
        QTest::newRow("empty") << "" << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(runtime::Application::errorBoxText(message), shown);
    }

    void handlerThatThrowsShowsBoxAndGoesOn() {
        auto *app = runtime::Application::instance();
        app->setTitle("Marlwick Kerfline");
        QList<runtime::MessageRequest> seen;
        app->messages().setAnswerer([&](const runtime::MessageRequest &r) {
            seen << r;
            return QMessageBox::Ok;
        });
        QPushButton button;
        int changed = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++changed;
            throw runtime::EInOutError(2, "File not found");
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(changed, 1);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].caption, QString("Marlwick Kerfline"));
        QCOMPARE(seen[0].text, QString("File not found."));
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        // The program goes on: the next click runs the handler again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(changed, 2);
        app->messages().clearAnswerer();
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
