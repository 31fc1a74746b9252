#include "stencil1.h"
#include "stencil1_ui.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

QList<QPushButton *> allButtons(Ui::TForm1 &ui) {
    return {ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5,
            ui.Button6, ui.Button7, ui.Button8, ui.Button9};
}

} // namespace

class TestHandlers : public QObject {
    Q_OBJECT
private slots:
    void init() {
        asked.clear();
        runtime::Application::instance()->messages().setAnswerer([this](const runtime::MessageRequest &r) {
            asked << r.text;
            return QMessageBox::Yes;
        });
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        // The buttons' own handlers run too: their dialogs are cancelled here.
        form->SaveDialog1.setExecuteHook([](runtime::TFileDialog &) { return false; });
        form->OpenDialog1.setExecuteHook([](runtime::TFileDialog &) { return false; });
        form->FontDialog1.setExecuteHook(
            [](const runtime::TFontDialog &, runtime::TFontDialog::Choice &) { return false; });
    }
    void cleanup() { form.reset(); }

    // A menu entry and its button are one command: the entry clicks the button, so the button's
    // own click handler runs, with the button as sender, and no other button is clicked.
    void menuEntryClicksItsButton_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::newRow("Print") << "Print1"
                               << "Button1";
        QTest::newRow("Export BMP") << "SaveBMP1"
                                    << "Button2";
        QTest::newRow("Export PDF") << "SavePDF1"
                                    << "Button8";
        QTest::newRow("Reset") << "Reset1"
                               << "Button4";
        QTest::newRow("Font") << "Font1"
                              << "Button5";
    }
    void menuEntryClicksItsButton() {
        QFETCH(QString, entry);
        QFETCH(QString, button);
        QList<QObject *> clickedBy;
        // "released" comes right before "clicked": Print and Export PDF raise in their clicked
        // handler when no engine is loaded, and say so in the error box.
        for (QPushButton *b : allButtons(form->ui()))
            connect(b, &QPushButton::released, this, [&clickedBy, b] { clickedBy << b; });
        auto *action = form->findChild<QAction *>(entry);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(clickedBy.size(), 1);
        QCOMPARE(clickedBy[0]->objectName(), button);
    }

    // The handlers themselves click the button whatever the sender.
    void handlerClicksButtonWhateverSender() {
        QSignalSpy reset(form->ui().Button4, &QPushButton::clicked);
        form->Reset1Click(nullptr);
        form->Reset1Click(form->ui().Exit1);
        QCOMPARE(reset.size(), 2);
    }

    // Every close path closes at once, even right after the pattern was changed: no question.
    void closePaths_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("menu Exit") << 0;
        QTest::newRow("button Exit") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Exit1Click") << 3;
        QTest::newRow("Button6Click") << 4;
    }
    void closePaths() {
        QFETCH(int, path);
        form->show();
        QVERIFY(waitbudget::windowExposed(form.get()));
        Ui::TForm1 &ui = form->ui();
        ui.ScrollBar1->setValue(120);
        ui.LMDEdit1->setText("Changed");
        switch (path) {
        case 0:
            ui.Exit1->trigger();
            break;
        case 1:
            QTest::mouseClick(ui.Button6, Qt::LeftButton);
            break;
        case 2: {
            QCloseEvent event;
            QApplication::sendEvent(form.get(), &event);
            QVERIFY(event.isAccepted());
            form->hide();
            break;
        }
        case 3:
            form->Exit1Click(ui.Exit1);
            break;
        case 4:
            form->Button6Click(ui.Button6);
            break;
        }
        QVERIFY(!form->isVisible());
        QVERIFY(asked.isEmpty());
        // Closing hides the window; it is destroyed by its owner, not by itself.
        QVERIFY(!form->testAttribute(Qt::WA_DeleteOnClose));
    }

    void globalFollowsTheWindow() {
        QCOMPARE(Form1, form.get());
        form.reset();
        QCOMPARE(Form1, nullptr);
    }

private:
    std::unique_ptr<TForm1> form;
    QStringList asked;
};

int main(int argc, char *argv[]) {
    runtime::Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestHandlers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_handlers.moc"
