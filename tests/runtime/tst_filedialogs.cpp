/*
 * Checks runtime::TFileDialog in two ways. First, the pure conversion qtFilter, which turns
 * "Name|patterns" pairs into Qt's "Name (patterns)" filter list, is checked row by row from a data
 * table. Second, a real modal dialog is shown and ended by a zero-delay timer, which finds it as
 * the active modal widget once Execute has entered the dialog's event loop. Settings are put on
 * the object before Execute, and FileName is read back after it returns.
 */
#include "runtime/filedialogs.h"

#include <QFileDialog>
#include <QTest>
#include <QTimer>

// The file dialogs keep their settings between uses and show Qt-style filters.
class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one entry") << "Stencil file|*.sten"
                                   << "Stencil file (*.sten)";
        // Each further pair is joined to the one before with ";;", Qt's separator between filters.
        QTest::newRow("two entries") << "BMP file|*.bmp|All|*.*"
                                     << "BMP file (*.bmp);;All (*.*)";
        // Inside one entry, the ";" between patterns becomes a space within the parentheses.
        QTest::newRow("several patterns") << "Pictures|*.bmp;*.png"
                                          << "Pictures (*.bmp *.png)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QString, shown);
        QCOMPARE(runtime::TFileDialog::qtFilter(filter), shown);
    }

    void realDialogReturnsTheTypedPath() {
        QTemporaryDir dir;
        runtime::TFileDialog dialog(runtime::TFileDialog::Kind::Save);
        dialog.Filter = "BMP file|*.bmp";
        dialog.Title = "Tamberlyn Kerfline Save";
        dialog.InitialDir = dir.path();
        dialog.FileName = "untitled";
        QString seenTitle;
        // The timer only fires once Execute runs the dialog's event loop, so by then the active
        // modal widget is the file dialog. A failing QVERIFY here only leaves the lambda.
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(shown);
            seenTitle = shown->windowTitle();
            // The selected name has no extension and the expected FileName matches it exactly, so
            // the typed path must come back unchanged.
            shown->selectFile(dir.filePath("sign"));
            static_cast<QDialog *>(shown)->accept();
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(seenTitle, QString("Tamberlyn Kerfline Save"));
        QCOMPARE(dialog.FileName, dir.filePath("sign"));
    }

    void cancelKeepsTheFileName() {
        runtime::TFileDialog dialog(runtime::TFileDialog::Kind::Open);
        dialog.FileName = "/tmp/last.sten";
        // Closing the dialog counts as a cancel. Execute then returns false and leaves FileName as
        // it was set before.
        QTimer::singleShot(0, [] {
            if (auto *shown = QApplication::activeModalWidget())
                shown->close();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.FileName, QString("/tmp/last.sten"));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
