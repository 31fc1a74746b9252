// Save As and Open as the user meets them: through the window's menu entries and buttons, with
// every dialog and message box answered by the test.

#include "windowfixture.h"

#include "StencilFile.h"

#include "runtime/application.h"
#include "runtime/filedialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether a command is started from its menu entry or from its button; tests run both to show they
// behave alike.
enum class Trigger { Menu, Button };

// The start-up settings as a file's thirteen lines, in the order the window writes them.
const QList<QByteArray> startUpLines = {
    "80", "960", "144", "0", "0", "0", "0", "0", "1", "1", "0", "Stencil Gothic", "Tamberlyn"};

// Ends every line with CRLF, the last one included, as the window writes files.
QByteArray joined(const QList<QByteArray> &lines) {
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The start-up file with some lines (numbered from 1) replaced.
QByteArray startUpWith(std::initializer_list<std::pair<int, QByteArray>> replacements) {
    // Line numbers count from 1, so {13, ""} empties the text line.
    QList<QByteArray> lines = startUpLines;
    for (const auto &[number, line] : replacements)
        lines[number - 1] = line;
    return joined(lines);
}

// A missing or unreadable file yields empty bytes, so checks against real content fail rather than
// throw.
QByteArray fileContent(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Resolves links in the program folder, so it can be compared with the dialog's start folder and
// the working folder.
QString programFolder() {
    return QFileInfo(runtime::programFolder()).canonicalFilePath();
}

// Everything of the window that the two commands could touch, one "name=value" per entry, so that a
// difference names itself.
QStringList windowState(WindowFixture &f, bool withColour = true) {
    // withColour is false where the font colour may differ, since the file does not hold it and
    // Reset sets another.
    Ui::TForm1 &ui = f.ui();
    const TLMDShapeControl &display = *ui.LMDShapeControl1;
    const TLMDCaption &caption = display.Caption();
    QStringList state;
    const auto add = [&state](const QString &name, const QVariant &value) {
        state << name + u'=' + value.toString();
    };
    QWidget *window = &f.form();
    const QScrollBar *sliders[] = {ui.ScrollBar1, ui.ScrollBar2, ui.ScrollBar3, ui.ScrollBar4,
                                   ui.ScrollBar5, ui.ScrollBar6, ui.ScrollBar7};
    // isVisibleTo the window rather than isVisible, so shown or hidden is recorded the same
    // whether or not the window itself is on screen.
    for (const QScrollBar *slider : sliders) {
        add(slider->objectName(), slider->value());
        add(slider->objectName() + " shown", slider->isVisibleTo(window));
    }
    const QCheckBox *boxes[] = {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4};
    for (const QCheckBox *box : boxes) {
        add(box->objectName(), box->isChecked());
        add(box->objectName() + " enabled", box->isEnabled());
    }
    const QLabel *labels[] = {ui.Label7,  ui.Label9,  ui.Label12, ui.Label13,
                              ui.Label14, ui.Label15, ui.Label16};
    for (const QLabel *label : labels)
        add(label->objectName(), label->text());
    add("Label8 shown", ui.Label8->isVisibleTo(window));
    add("Shape2 shown", ui.Shape2->isVisibleTo(window));
    add("Shape2 geometry", QString("%1,%2 %3x%4")
                               .arg(ui.Shape2->x())
                               .arg(ui.Shape2->y())
                               .arg(ui.Shape2->width())
                               .arg(ui.Shape2->height()));
    add("display size", QString("%1x%2").arg(display.width()).arg(display.height()));
    add("corners", display.RoundPercent());
    add("outline width", display.Bevel().Width());
    add("caption", caption.Caption());
    add("alignment", int(caption.Alignment()));
    add("multiline", caption.MultiLine());
    add("font name", caption.Font().Name());
    add("font height", caption.Font().Height());
    add("font style", int(caption.Font().Style()));
    add("font charset", caption.Font().Charset());
    if (withColour)
        add("font colour", caption.Font().Color().value());
    add("letter style", int(caption.FontFX().Style()));
    add("posX", caption.FontFX().PosX());
    add("posY", caption.FontFX().PosY());
    add("tracing", caption.FontFX().Tracing());
    add("text box", ui.LMDEdit1->text());
    add("window caption", window->windowTitle());
    return state;
}

// Counts every control change signal, that is every handler the commands could set off.
class HandlerSpy {
public:
    // One spy per slider, per box and for the text edit. QSignalSpy is a QObject that cannot be
    // copied or moved, so the vector holds the spies by unique_ptr.
    explicit HandlerSpy(Ui::TForm1 &ui) {
        for (QScrollBar *slider : {ui.ScrollBar1, ui.ScrollBar2, ui.ScrollBar3, ui.ScrollBar4, ui.ScrollBar5,
                                   ui.ScrollBar6, ui.ScrollBar7})
            spies.push_back(std::make_unique<QSignalSpy>(slider, &QScrollBar::valueChanged));
        for (QCheckBox *box : {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4})
            spies.push_back(std::make_unique<QSignalSpy>(box, &QCheckBox::toggled));
        spies.push_back(std::make_unique<QSignalSpy>(ui.LMDEdit1, &TLMDEdit::changed));
    }
    // Sum of every signal caught since construction. Zero means no control changed value, so no
    // change handler ran.
    int count() const {
        int n = 0;
        for (const auto &spy : spies)
            n += int(spy->count());
        return n;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// Runs Save As directly within this call; any dialog it opens is answered from the fixture's
// queued answers.
void saveAs(WindowFixture &f, Trigger trigger) {
    if (trigger == Trigger::Menu)
        f.ui().SaveAs1->trigger();
    else
        f.ui().Button9->click();
}

void open(WindowFixture &f, Trigger trigger) {
    if (trigger == Trigger::Menu)
        f.ui().Open1->trigger();
    else
        f.ui().Button3->click();
}

// Runs the command from the event loop, as a click does, so that an error reaches the
// application's error box; waits until the command has finished.
bool postAndWait(WindowFixture &f, bool isOpen, Trigger trigger) {
    // done is set as the posted call begins. The processEvents pass that runs the call returns
    // only after the command has, so true means the command finished.
    bool done = false;
    QWidget *context = isOpen ? f.ui().Button3 : f.ui().Button9;
    // Queued with the command's own button as context, the call runs from the event loop as a real
    // click does.
    QMetaObject::invokeMethod(
        context,
        [&f, isOpen, trigger, &done] {
            done = true;
            isOpen ? open(f, trigger) : saveAs(f, trigger);
        },
        Qt::QueuedConnection);
    // Up to 100 passes of at most 50 ms each, about five seconds, before giving up with false.
    for (int i = 0; i < 100 && !done; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A last pass delivers whatever the command itself posted before the checks run.
    QCoreApplication::processEvents();
    return done;
}

const runtime::MessageRequest *errorBox(const WindowFixture &f) {
    // The first error box the fixture recorded, or null when none was shown.
    for (const runtime::MessageRequest &request : f.asked)
        if (request.kind == runtime::MessageRequest::Kind::ErrorBox)
            return &request;
    return nullptr;
}

void addTriggers() {
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("menu") << Trigger::Menu;
    QTest::newRow("button") << Trigger::Button;
}

} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestStencilFileWindow : public QObject {
    Q_OBJECT
private slots:
    // The member QTemporaryDir serves every test, so each one first checks it exists.
    void init() { QVERIFY(dir.isValid()); }
    void cleanup() {
        // Emptied by removing and recreating the folder, because several tests count every entry
        // in it.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void saveStartUpWindow_data() { addTriggers(); }
    void saveStartUpWindow() {
        QFETCH(Trigger, trigger);
        WindowFixture f;
        const QStringList before = windowState(f);
        // Starts from another working folder, so the later check proves Save As moves to the
        // program folder.
        QDir::setCurrent(QDir::tempPath());
        // The fixture answers the next file dialog with this path; the name has no extension, so
        // .sten is added.
        f.fileAnswers.push_back(dir.filePath("sign"));
        saveAs(f, trigger);

        const QByteArray bytes = fileContent(dir.filePath("sign.sten"));
        // 65 bytes, as the format tests work out for the start-up settings.
        QCOMPARE(bytes.size(), 65);
        QCOMPARE(bytes, joined(startUpLines));
        QCOMPARE(f.fileDialogs.size(), size_t(1));
        const WindowFixture::FileDialogSeen &seen = f.fileDialogs.front();
        QCOMPARE(seen.title, QStringLiteral("Tamberlyn Kerfline Save"));
        QCOMPARE(seen.filter, QStringLiteral("Stencil file|*.sten"));
        QCOMPARE(runtime::TFileDialog::qtFilter(seen.filter), QStringLiteral("Stencil file (*.sten)"));
        QCOMPARE(seen.fileName, QStringLiteral("untitled"));
        // Both the dialog's start folder and the process's working folder become the program
        // folder.
        QCOMPARE(seen.initialDir, programFolder());
        QCOMPARE(QDir::currentPath(), programFolder());
        // A new file raises no question.
        QVERIFY(f.asked.empty());
        // Nothing in the window changes: no caption, no file name kept.
        QCOMPARE(windowState(f), before);
        // Save As does not hand its name to the Open dialog.
        QCOMPARE(f.form().OpenDialog1.FileName, QString());
    }

    void saveNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "sign"
                                      << "sign.sten";
        QTest::newRow("extension") << "sign.sten"
                                   << "sign.sten";
        QTest::newRow("other case") << "sign.STEN"
                                    << "sign.STEN.sten";
        QTest::newRow("other extension") << "sign.txt"
                                         << "sign.txt.sten";
        QTest::newRow("only the extension") << ".sten"
                                            << ".sten";
    }
    void saveNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        WindowFixture f;
        f.fileAnswers.push_back(dir.filePath(chosen));
        saveAs(f, Trigger::Button);
        // Exactly one file, named as the case-sensitive extension rule gives.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{saved});
    }

    // The values are those of the moment after the dialog closed, before the overwrite question.
    void valuesTakenAfterTheDialog() {
        WindowFixture f;
        const QString path = dir.filePath("sign.sten");
        QVERIFY(writeFile(path, "old"));
        // The hook acts as the user: while the dialog is up it moves ScrollBar1 to 100 and
        // confirms the path.
        f.form().SaveDialog1.setExecuteHook([&](runtime::TFileDialog &dialog) {
            f.ui().ScrollBar1->setValue(100);
            dialog.FileName = path;
            return true;
        });
        int questions = 0;
        // The overwrite question moves ScrollBar1 again, to 120. A file holding 100 shows the
        // values were taken between these two moments.
        runtime::Application::instance()->messages().setAnswerer([&](const runtime::MessageRequest &) {
            ++questions;
            f.ui().ScrollBar1->setValue(120);
            return QMessageBox::Yes;
        });
        saveAs(f, Trigger::Menu);
        QCOMPARE(questions, 1);
        QCOMPARE(fileContent(path), startUpWith({{1, "100"}}));
    }

    void overwrite_data() {
        QTest::addColumn<QString>("answer"); // Yes, No, Esc, close
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void overwrite() {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        WindowFixture f;
        const QString path = dir.filePath("sign.sten");
        QVERIFY(writeFile(path, "old settings"));
        const QStringList before = windowState(f);
        std::vector<runtime::MessageRequest> asked;
        runtime::Application::instance()->messages().setAnswerer([&](const runtime::MessageRequest &request) {
            // Only the first request is the overwrite question; any later one, the not-saved
            // notice, is closed with Ok.
            asked.push_back(request);
            if (asked.size() > 1)
                return QMessageBox::Ok;
            if (answer == "Esc")
                return request.escapeButton;
            if (answer == "close")
                return QMessageBox::NoButton;
            return answer == "Yes" ? QMessageBox::Yes : QMessageBox::No;
        });
        f.fileAnswers.push_back(dir.filePath("sign"));
        saveAs(f, Trigger::Button);

        QVERIFY(!asked.empty());
        const runtime::MessageRequest &question = asked.front();
        QCOMPARE(question.kind, runtime::MessageRequest::Kind::Dialog);
        QCOMPARE(question.caption, QStringLiteral("Marlwick Kerfline"));
        // The full path follows the fixed question text.
        QCOMPARE(question.text, "Overwrite File? " + path);
        QCOMPARE(question.icon, QMessageBox::NoIcon);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        QCOMPARE(question.escapeButton, QMessageBox::No);
        QVERIFY(question.owner == nullptr); // centred on the screen
        if (written) {
            QCOMPARE(asked.size(), size_t(1));
            // Yes writes the start-up settings over the old content and raises nothing more.
            QCOMPARE(fileContent(path), joined(startUpLines));
        } else {
            // Any answer but Yes keeps the old file and adds a second message, the not-saved
            // notice.
            QCOMPARE(asked.size(), size_t(2));
            const runtime::MessageRequest &notice = asked.back();
            QCOMPARE(notice.kind, runtime::MessageRequest::Kind::Dialog);
            QCOMPARE(notice.caption, QStringLiteral("Marlwick Kerfline"));
            QCOMPARE(notice.text, QStringLiteral("File not saved"));
            QCOMPARE(notice.icon, QMessageBox::NoIcon);
            QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(notice.owner == nullptr);
            QCOMPARE(fileContent(path), QByteArray("old settings"));
        }
        // No side file remains, whatever the answer.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"sign.sten"});
        // The window itself never changes.
        QCOMPARE(windowState(f), before);
    }

    void cancel_data() {
        QTest::addColumn<bool>("isOpen");
        QTest::addColumn<Trigger>("trigger");
        QTest::newRow("Save As menu") << false << Trigger::Menu;
        QTest::newRow("Save As button") << false << Trigger::Button;
        QTest::newRow("Open menu") << true << Trigger::Menu;
        QTest::newRow("Open button") << true << Trigger::Button;
    }
    void cancel() {
        QFETCH(bool, isOpen);
        QFETCH(Trigger, trigger);
        WindowFixture f;
        const QStringList before = windowState(f);
        const HandlerSpy handlers(f.ui());
        // nullopt makes the fixture cancel the dialog.
        f.fileAnswers.push_back(std::nullopt);
        // Run through the event loop, so an error from a cancelled command would appear as a box
        // and fail the asked check.
        QVERIFY(postAndWait(f, isOpen, trigger));
        QCOMPARE(f.fileDialogs.size(), size_t(1));
        QVERIFY(f.asked.empty());
        // Cancelling sets no control, so no handler fires.
        QCOMPARE(handlers.count(), 0);
        QCOMPARE(windowState(f), before);
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(f.form().OpenDialog1.FileName, QString());
    }

    void saveErrors_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        // The box text is the error's message with a full stop added.
        QTest::newRow("missing folder") << "missing/sign"
                                        << "Invalid filename.";
        QTest::newRow("target is a folder") << "folder.sten"
                                            << "File access denied.";
    }
    void saveErrors() {
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        WindowFixture f;
        // folder.sten is a folder with the stencil extension: its name exists but cannot be
        // written as a file.
        QVERIFY(QDir(dir.path()).mkdir("folder.sten"));
        const QStringList before = windowState(f);
        f.fileAnswers.push_back(dir.filePath(chosen));
        // Posted through the event loop, so the error reaches the application's error box instead
        // of the test.
        QVERIFY(postAndWait(f, false, Trigger::Menu));
        const runtime::MessageRequest *box = errorBox(f);
        QVERIFY(box);
        // A folder is no file to overwrite: no question comes first.
        QCOMPARE(f.asked.size(), size_t(1));
        QCOMPARE(box->text, message);
        QCOMPARE(box->caption, QStringLiteral("Marlwick Kerfline"));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"folder.sten"});
        // The folder stays empty: nothing was written into it.
        QVERIFY(QDir(dir.filePath("folder.sten")).isEmpty());
        QCOMPARE(windowState(f), before);
    }

    // Permission bits bind no root process; the ctest runs these as an ordinary user.
    void saveOntoReadOnlyFile() {
        if (::geteuid() == 0)
            QSKIP("root writes any file; the permission test runs this as an ordinary user");
        WindowFixture f;
        const QString path = dir.filePath("sign.sten");
        QVERIFY(writeFile(path, "old settings"));
        // Read-only for the owner, so opening it for writing fails after the overwrite question.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        f.fileAnswers.push_back(path);
        // Answers the overwrite question with Yes, so the write is really attempted.
        f.answers.push_back(QMessageBox::Yes);
        QVERIFY(postAndWait(f, false, Trigger::Button));
        // Write permission is given back before any check can end the test early.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const runtime::MessageRequest *box = errorBox(f);
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("File access denied."));
        // The old content is untouched and no side file appears.
        QCOMPARE(fileContent(path), QByteArray("old settings"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"sign.sten"});
    }

    void openUnreadableFile() {
        if (::geteuid() == 0)
            QSKIP("root reads any file; the permission test runs this as an ordinary user");
        WindowFixture f;
        const QString path = dir.filePath("sign.sten");
        QVERIFY(writeFile(path, startUpWith({{1, "120"}})));
        // Write-only for the owner: the file exists but cannot be opened for reading.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        const QStringList before = windowState(f);
        f.fileAnswers.push_back(path);
        QVERIFY(postAndWait(f, true, Trigger::Menu));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const runtime::MessageRequest *box = errorBox(f);
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("File access denied."));
        // The 120 in the file never reaches the window.
        QCOMPARE(windowState(f), before);
    }

    void openStartUpFile_data() { addTriggers(); }
    void openStartUpFile() {
        QFETCH(Trigger, trigger);
        WindowFixture f;
        f.fileAnswers.push_back(dir.filePath("sign"));
        // Saves the start-up window first, so the file to be opened matches the window exactly.
        saveAs(f, Trigger::Menu);
        const QStringList before = windowState(f);
        const HandlerSpy handlers(f.ui());
        f.fileAnswers.push_back(dir.filePath("sign.sten"));
        open(f, trigger);
        QCOMPARE(f.fileDialogs.size(), size_t(2));
        // Opening identical values gives no control a new value, so no change signal fires and
        // nothing in the window moves.
        QCOMPARE(handlers.count(), 0);
        QCOMPARE(windowState(f), before);
        QVERIFY(f.asked.empty());
    }

    void openDialogSettings() {
        WindowFixture f;
        QDir::setCurrent(QDir::tempPath());
        const QString first = dir.filePath("first.sten");
        QVERIFY(writeFile(first, joined(startUpLines)));
        // Two queued answers: the menu Open takes first.sten and the button Open is cancelled.
        f.fileAnswers = {first, std::nullopt};
        open(f, Trigger::Menu);
        // Open, too, moves the working folder to the program folder.
        QCOMPARE(QDir::currentPath(), programFolder());
        open(f, Trigger::Button); // cancelled: keeps the name
        f.fileAnswers.push_back(dir.filePath("sign"));
        saveAs(f, Trigger::Menu); // its own dialog
        f.fileAnswers.push_back(std::nullopt);
        open(f, Trigger::Menu);

        // Four dialogs in all: Open, the cancelled Open, Save As and the last cancelled Open.
        QCOMPARE(f.fileDialogs.size(), size_t(4));
        const WindowFixture::FileDialogSeen &seen = f.fileDialogs.front();
        QCOMPARE(seen.title, QString());
        QCOMPARE(seen.filter, QStringLiteral("Stencil Files|*.sten"));
        QCOMPARE(runtime::TFileDialog::qtFilter(seen.filter), QStringLiteral("Stencil Files (*.sten)"));
        QCOMPARE(seen.initialDir, programFolder());
        QCOMPARE(seen.fileName, QString());
        // The second Open offers the file the first one opened, and cancelling keeps that name, so
        // the fourth offers it again. Save As in between has its own dialog, which starts from
        // untitled.
        QCOMPARE(f.fileDialogs[1].fileName, first);
        QCOMPARE(f.fileDialogs[1].title, QString());
        QCOMPARE(f.fileDialogs[2].fileName, QStringLiteral("untitled"));
        QCOMPARE(f.fileDialogs[3].fileName, first);
    }

    // A non-default pattern survives Save As, a Reset and other changes, and Open.
    void roundTrip() {
        WindowFixture f;
        Ui::TForm1 &ui = f.ui();
        ui.ScrollBar1->setValue(57);
        ui.ScrollBar2->setValue(700);
        ui.ScrollBar3->setValue(201);
        ui.ScrollBar4->setValue(12);
        ui.ScrollBar6->setValue(34);
        ui.ScrollBar7->setValue(-25);
        ui.ScrollBar5->setValue(35);
        ui.CheckBox1->setChecked(true);
        ui.CheckBox2->setChecked(false);
        ui.CheckBox4->setChecked(false);
        ui.LMDShapeControl1->Caption().Font().setName(QStringLiteral("DejaVu Serif"));
        ui.LMDEdit1->setText(QStringLiteral("  Zürich – Ærø € ✓ "));
        // The colour is not kept by the file, and Reset gives the display another.
        const QStringList saved = windowState(f, false);

        f.fileAnswers.push_back(dir.filePath("pattern"));
        saveAs(f, Trigger::Button);
        // The file order maps the controls. ScrollBar1, 2, 3, 4, 6, 7 and 5 give the seven
        // numbers. CheckBox1, 2 and 4 give the next three flags, and CheckBox3, left off, gives
        // the base-strip 0. The text goes out as UTF-8.
        QCOMPARE(fileContent(dir.filePath("pattern.sten")),
                 joined({"57", "700", "201", "12", "34", "-25", "35", "1", "0", "0", "0", "DejaVu Serif",
                         "  Z\xc3\xbcrich \xe2\x80\x93 \xc3\x86r\xc3\xb8 \xe2\x82\xac \xe2\x9c\x93 "}));

        ui.Button4->click(); // Reset, answered with its default Yes
        ui.CheckBox3->setChecked(true);
        ui.LMDEdit1->setText(QStringLiteral("other"));
        // The window must differ from the saved state, or the final comparison would prove
        // nothing.
        QVERIFY(windowState(f, false) != saved);

        f.fileAnswers.push_back(dir.filePath("pattern.sten"));
        open(f, Trigger::Menu);
        // Open restores every saved entry; the colour, which the file does not hold, is left out
        // of the comparison.
        QCOMPARE(windowState(f, false), saved);
    }

    // The base strip's box comes last, and its handler may override the corners and the outline.
    void baseChain_data() {
        QTest::addColumn<bool>("baseBefore");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("corners");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("base");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<bool>("multilineEnabled");
        // Corners 40, outline letters on and base strip on.
        const QByteArray withBase = startUpWith({{7, "40"}, {9, "1"}, {11, "1"}});
        // When Open turns the base strip on, its handler runs after the file's values. It sets the
        // corners back to 0, clears the outline box and leaves multiline off and disabled.
        QTest::newRow("turned on") << false << withBase << 0 << false << true << false << false;
        // Already on, the box does not change, so the file's corners 40 and outline stay.
        QTest::newRow("already on") << true << withBase << 40 << true << true << false << false;
        QTest::newRow("turned on, multiline kept")
            << false << startUpWith({{7, "40"}, {8, "1"}, {9, "1"}, {11, "1"}}) << 0 << false << true << true
            << false;
        // Turned off: corners and outline are the file's, and multiline is checked and enabled
        // again.
        QTest::newRow("turned off") << true << startUpWith({{7, "40"}, {8, "1"}, {9, "1"}}) << 40 << true
                                    << false << true << true;
        // A flag of 2 leaves the box as it was, on, so corners 40 and the outline stay.
        QTest::newRow("flag 2 keeps it on")
            << true << startUpWith({{7, "40"}, {9, "1"}, {11, "2"}}) << 40 << true << true << false << false;
    }
    void baseChain() {
        QFETCH(bool, baseBefore);
        QFETCH(QByteArray, file);
        QFETCH(int, corners);
        QFETCH(bool, outline);
        QFETCH(bool, base);
        QFETCH(bool, multiline);
        QFETCH(bool, multilineEnabled);
        WindowFixture f;
        Ui::TForm1 &ui = f.ui();
        ui.CheckBox3->setChecked(baseBefore);
        // Corners start at 0, so the 0 in the turned-on rows comes from the handler overriding the
        // file's 40.
        QCOMPARE(ui.ScrollBar5->value(), 0);
        const QString path = dir.filePath("base.sten");
        QVERIFY(writeFile(path, file));
        f.fileAnswers.push_back(path);
        open(f, Trigger::Button);
        QCOMPARE(ui.ScrollBar5->value(), corners);
        QCOMPARE(ui.Label16->text(), QStringLiteral("Corners: %1").arg(corners));
        QCOMPARE(ui.LMDShapeControl1->RoundPercent(), corners);
        QCOMPARE(ui.CheckBox2->isChecked(), outline);
        QCOMPARE(ui.CheckBox3->isChecked(), base);
        QCOMPARE(ui.Shape2->isVisibleTo(&f.form()), base);
        QCOMPARE(ui.CheckBox1->isChecked(), multiline);
        QCOMPARE(ui.CheckBox1->isEnabled(), multilineEnabled);
    }

    // Values out of the sliders' ranges are clamped; a flag other than 0 or 1 leaves its box.
    void valuesApplied_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("changes"); // entries of the window state that differ
        // Flags other than 0 and 1 leave every box, and so the whole window, as it was.
        QTest::newRow("flags 2") << startUpWith({{8, "2"}, {9, "2"}, {10, "2"}, {11, "2"}}) << QStringList();
        QTest::newRow("flags -1") << startUpWith({{8, "-1"}, {9, "-1"}, {10, "-1"}, {11, "-1"}})
                                  << QStringList();
        // Multiline 1, outline letters 0 and blank outline 0. Each box that flips brings the
        // listed changes that follow it, such as hidden offset sliders, centred alignment and no
        // outline width.
        QTest::newRow("flags 0 and 1")
            << startUpWith({{8, "1"}, {9, "0"}, {10, "0"}})
            << QStringList{"ScrollBar4 shown=false", "ScrollBar6 shown=false",
                           "CheckBox1=true",         "CheckBox2=false",
                           "CheckBox4=false",        "Label8 shown=true",
                           "outline width=0",        "alignment=" + QString::number(agCenter),
                           "multiline=true",         "letter style=0"};
        // 500 is clamped to the letter-size slider's 200 and -300 to the spacing slider's -100;
        // the labels, font height and tracing follow the clamped values.
        QTest::newRow("letter size 500, spacing -300")
            << startUpWith({{1, "500"}, {6, "-300"}})
            << QStringList{"ScrollBar1=200",         "ScrollBar7=-100",  "Label12=Kern: -100",
                           "Label13=Font Size: 200", "font height=-267", "tracing=-100"};
        // 0 is clamped up to the slider's minimum of 10.
        QTest::newRow("letter size 0")
            << startUpWith({{1, "0"}})
            << QStringList{"ScrollBar1=10", "Label13=Font Size: 10", "font height=-13"};
        QTest::newRow("hexadecimal corners")
            << startUpWith({{7, "$1F"}}) << QStringList{"ScrollBar5=31", "Label16=Corners: 31", "corners=31"};
        // The forty characters reach the font cut to their first 31.
        QTest::newRow("40-character typeface")
            << startUpWith({{12, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"}})
            << QStringList{"font name=ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"};
        // Thirty As, then a four-byte UTF-8 character of two UTF-16 units. Cutting at 31 would
        // split it, so the name keeps only the 30 As.
        QTest::newRow("typeface cut before a character of two units")
            << startUpWith({{12, QByteArray(30, 'A') + "\xf0\x9f\x98\x80" + "B"}})
            << QStringList{"font name=" + QString(30, u'A')};
        // An empty typeface line keeps the current font name.
        QTest::newRow("empty typeface keeps it") << startUpWith({{12, ""}}) << QStringList();
        // Bytes that are not valid UTF-8 are read as Windows-1252 and reach both the caption and
        // the text box.
        QTest::newRow("Windows-1252 text")
            << startUpWith({{13, "Z\xfcrich"}}) << QStringList{"caption=Zürich", "text box=Zürich"};
        QTest::newRow("empty text") << startUpWith({{13, ""}}) << QStringList{"caption=", "text box="};
    }
    void valuesApplied() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, changes);
        WindowFixture f;
        const QString path = dir.filePath("values.sten");
        QVERIFY(writeFile(path, file));
        QStringList expected = windowState(f);
        for (const QString &change : changes) {
            // Each change is matched on its name up to and including the equals sign, and replaces
            // that entry of the start state.
            const QString name = change.section(u'=', 0, 0) + u'=';
            const auto entry = std::find_if(expected.begin(), expected.end(),
                                            [&name](const QString &e) { return e.startsWith(name); });
            // A change naming no entry fails here, with the name shown.
            QVERIFY2(entry != expected.end(), qPrintable(name));
            *entry = change;
        }
        f.fileAnswers.push_back(path);
        open(f, Trigger::Menu);
        QVERIFY(f.asked.empty());
        QCOMPARE(windowState(f), expected);
    }

    // After any failure of Open the whole window is as it was, even when the fault is on the last
    // number line.
    void openErrors_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file"); // written under the name unless null
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.sten" << QByteArray() << "File not found.";
        QTest::newRow("missing folder") << "missing/sign.sten" << QByteArray() << "Invalid filename.";
        // cleanPath turns the folder path plus . into the folder itself.
        QTest::newRow("a folder") << "." << QByteArray() << "File access denied.";
        QTest::newRow("1e3") << "bad.sten" << startUpWith({{1, "1e3"}}) << "Invalid numeric input.";
        // The earlier numbers differ from the window and would show if Open applied any value
        // before reaching the bad eleventh line.
        QTest::newRow("bad last number")
            << "bad.sten" << startUpWith({{1, "120"}, {2, "500"}, {8, "1"}, {11, "x"}})
            << "Invalid numeric input.";
        // The empty second line shifts every later number, so the eleventh field is read from the
        // typeface line and fails.
        QTest::newRow("an empty number line")
            << "bad.sten" << startUpWith({{1, "120"}, {2, ""}}) << "Invalid numeric input.";
    }
    void openErrors() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        WindowFixture f;
        const QString path = QDir::cleanPath(dir.filePath(name));
        if (!file.isNull())
            QVERIFY(writeFile(path, file));
        // A state that differs from the file's in every value.
        f.ui().ScrollBar1->setValue(33);
        f.ui().LMDEdit1->setText(QStringLiteral("before"));
        const QStringList before = windowState(f);
        const HandlerSpy handlers(f.ui());
        f.fileAnswers.push_back(path);
        QVERIFY(postAndWait(f, true, Trigger::Button));
        const runtime::MessageRequest *box = errorBox(f);
        QVERIFY(box);
        // Exactly one message: the error box, with no question before it.
        QCOMPARE(f.asked.size(), size_t(1));
        QCOMPARE(box->text, message);
        QCOMPARE(box->caption, QStringLiteral("Marlwick Kerfline"));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(handlers.count(), 0);
        // Nothing of the old state changed, not even through values read before the bad line.
        QCOMPARE(windowState(f), before);
        // The dialog was confirmed: the next Open offers the name again.
        QCOMPARE(f.form().OpenDialog1.FileName, path);
    }

    // What cannot hold a pattern is refused before it is read, and the window stays as it was:
    // a file of more bytes than a stencil file has, also one that is almost all holes on the
    // disk, and what may never end.
    void openRefusesWhatHoldsNoPattern_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1 stands for the path
        QTest::newRow("one byte more than the largest") << "over"
                                                        << "File too large: %1 is larger than 2621440 bytes.";
        QTest::newRow("sparse, 1 GiB") << "sparse"
                                       << "File too large: %1 is larger than 2621440 bytes.";
        QTest::newRow("a pipe") << "pipe"
                                << "File access denied.";
        QTest::newRow("a device that never ends") << "device"
                                                  << "File access denied.";
    }
    void openRefusesWhatHoldsNoPattern() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        WindowFixture f;
        const QString path = dir.filePath("large.sten");
        if (kind == "over") {
            // The start-up lines with an empty text and no final line end; x's and a CRLF then
            // fill the file to one byte over the limit.
            const QByteArray head = startUpWith({{13, ""}}).chopped(2);
            QVERIFY(writeFile(path, head + QByteArray(int(maxStencilFileSize) + 1 - head.size() - 2, 'x') +
                                        "\r\n"));
        } else if (kind == "sparse") {
            QVERIFY(writeFile(path, startUpWith({{1, "120"}})));
            // Truncating to 1 << 30 bytes extends the small file to 1 GiB, almost all of it holes,
            // so its size is large while little is stored.
            QVERIFY(::truncate(QFile::encodeName(path).constData(), off_t(1) << 30) == 0);
        } else if (kind == "pipe") {
            // A named pipe: opening it for reading waits for a writer.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // A symbolic link to /dev/zero, which reads without end.
            QVERIFY(QFile::link("/dev/zero", path));
        }
        f.ui().ScrollBar1->setValue(33);
        f.ui().LMDEdit1->setText(QStringLiteral("before"));
        const QStringList before = windowState(f);
        const HandlerSpy handlers(f.ui());
        f.fileAnswers.push_back(path);
        QVERIFY(postAndWait(f, true, Trigger::Menu));
        const runtime::MessageRequest *box = errorBox(f);
        QVERIFY(box);
        QCOMPARE(f.asked.size(), size_t(1));
        // The path is put in with replace, so it appears verbatim.
        QCOMPARE(box->text, QString(message).replace(QStringLiteral("%1"), path));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(handlers.count(), 0);
        QCOMPARE(windowState(f), before);
    }

    // The largest stencil file opens and its text reaches the box and the display; the next Open
    // of a short file replaces it.
    void openLargestFile() {
        WindowFixture f;
        // The window is shown so that grab renders what the display really draws.
        QVERIFY(f.showAndSettle());
        const QString path = dir.filePath("largest.sten");
        const QByteArray head = startUpWith({{13, ""}}).chopped(2);
        // As in the format test, the phrase is cut so that head, text and CRLF make exactly
        // maxStencilFileSize bytes.
        const QByteArray text = QByteArray("Tamberlyn Kerf Cut ")
                                    .repeated(int(maxStencilFileSize / 19) + 1)
                                    .left(maxStencilFileSize - head.size() - 2);
        QVERIFY(writeFile(path, head + text + "\r\n"));
        QCOMPARE(QFileInfo(path).size(), maxStencilFileSize);
        Ui::TForm1 &ui = f.ui();
        const QImage startUp = ui.LMDShapeControl1->grab().toImage();
        f.fileAnswers.push_back(path);
        QVERIFY(postAndWait(f, true, Trigger::Button));
        QVERIFY(f.asked.empty());
        // The text is ASCII, so fromLatin1 builds the expected string.
        QCOMPARE(ui.LMDEdit1->text(), QString::fromLatin1(text));
        QCOMPARE(ui.LMDShapeControl1->Caption().Caption(), ui.LMDEdit1->text());
        // The display shows the text's start, as far as the blank reaches.
        const QImage shown = ui.LMDShapeControl1->grab().toImage();
        QVERIFY(shown != startUp);
        // Setting only the first 100 characters draws the same image, so the display shows just
        // the text's start.
        ui.LMDShapeControl1->Caption().setCaption(QString::fromLatin1(text.left(100)));
        QCOMPARE(ui.LMDShapeControl1->grab().toImage(), shown);

        const QString small = dir.filePath("small.sten");
        QVERIFY(writeFile(small, startUpWith({{13, "Kerf"}})));
        f.fileAnswers.push_back(small);
        // A short file opened afterwards replaces the long text in both places.
        QVERIFY(postAndWait(f, true, Trigger::Menu));
        QVERIFY(f.asked.empty());
        QCOMPARE(ui.LMDEdit1->text(), QStringLiteral("Kerf"));
        QCOMPARE(ui.LMDShapeControl1->Caption().Caption(), QStringLiteral("Kerf"));
    }

private:
    // Shared by every test; cleanup empties it after each one.
    QTemporaryDir dir;
};

int main(int argc, char **argv) {
    // Tests reach the application through runtime::Application::instance(), so it is made before
    // QTest runs them.
    runtime::Application app(argc, argv);
    TestStencilFileWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stencilfile_window.moc"
