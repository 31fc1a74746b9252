/*
 * Connects the save-as and open commands, each reachable from a menu action and from a button, to
 * one save routine and one open routine, and moves stencil settings between the window's controls
 * and a StencilSettings value. Saving reads the controls into settings, asks for a file name, adds
 * the ".sten" extension, asks before overwriting an existing file and then writes. Opening reads
 * the whole file into settings first and only then pushes them into the controls. Both routines
 * first make the starting folder under the program folder the current directory, and their dialogs
 * open there.
 */
#include "stencil1.h"

#include "StencilFile.h"
#include "StencilFileNames.h"
#include "stencil1_ui.h"

#include "runtime/application.h"
#include "runtime/handler.h"
#include "runtime/startfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only 1 and 0 change the box; any other value leaves the box as it already was.
void applyFlag(QCheckBox *box, int flag) {
    if (flag == 1)
        box->setChecked(true);
    else if (flag == 0)
        box->setChecked(false);
}

} // namespace

// The menu action and the button of each command call the same routine, so both paths behave
// alike.
void TForm1::wireStencilFile() {
    Ui::TForm1 &ui = *m_ui;
    connect(ui.SaveAs1, &QAction::triggered, this, runtime::handler([this] { SaveAs1Click(m_ui->SaveAs1); }));
    connect(ui.Button9, &QPushButton::clicked, this,
            runtime::handler([this] { Button9Click(m_ui->Button9); }));
    connect(ui.Open1, &QAction::triggered, this, runtime::handler([this] { Open1Click(m_ui->Open1); }));
    connect(ui.Button3, &QPushButton::clicked, this,
            runtime::handler([this] { Button3Click(m_ui->Button3); }));
}

// The scroll bars do not follow field order: horizontal offset is ScrollBar6, letter spacing
// ScrollBar7 and corner roundness ScrollBar5, and applyStencilSettings must keep exactly this
// mapping or values land in the wrong controls.
StencilSettings TForm1::currentStencilSettings() const {
    const Ui::TForm1 &ui = *m_ui;
    StencilSettings settings;
    settings.letterSize = ui.ScrollBar1->value();
    settings.blankWidth = ui.ScrollBar2->value();
    settings.blankHeight = ui.ScrollBar3->value();
    settings.verticalOffset = ui.ScrollBar4->value();
    settings.horizontalOffset = ui.ScrollBar6->value();
    settings.letterSpacing = ui.ScrollBar7->value();
    settings.cornerRoundness = ui.ScrollBar5->value();
    // Flags are stored as 1 or 0, the only values applyFlag acts on when the settings come back.
    settings.multiline = ui.CheckBox1->isChecked() ? 1 : 0;
    settings.outlineLetters = ui.CheckBox2->isChecked() ? 1 : 0;
    settings.blankOutline = ui.CheckBox4->isChecked() ? 1 : 0;
    settings.baseStrip = ui.CheckBox3->isChecked() ? 1 : 0;
    settings.typefaceName = ui.LMDShapeControl1->Caption().Font().Name();
    settings.text = ui.LMDEdit1->text();
    return settings;
}

// Mirrors currentStencilSettings control by control, so settings read from the window and applied
// again restore the same controls.
void TForm1::applyStencilSettings(const StencilSettings &settings) {
    Ui::TForm1 &ui = *m_ui;
    ui.ScrollBar1->setValue(settings.letterSize);
    ui.ScrollBar2->setValue(settings.blankWidth);
    ui.ScrollBar3->setValue(settings.blankHeight);
    ui.ScrollBar4->setValue(settings.verticalOffset);
    ui.ScrollBar6->setValue(settings.horizontalOffset);
    ui.ScrollBar7->setValue(settings.letterSpacing);
    ui.ScrollBar5->setValue(settings.cornerRoundness);
    applyFlag(ui.CheckBox1, settings.multiline);
    applyFlag(ui.CheckBox2, settings.outlineLetters);
    applyFlag(ui.CheckBox4, settings.blankOutline);
    applyFlag(ui.CheckBox3, settings.baseStrip);
    // The font cuts and keeps names as the class library does; the cut never splits a character.
    runtime::TFont &font = ui.LMDShapeControl1->Caption().Font();
    font.setName(typefaceNameToApply(font.Name(), settings.typefaceName));
    ui.LMDEdit1->setText(settings.text);
}

void TForm1::SaveAs1Click(QObject *) {
    saveStencilFileAs();
}

void TForm1::Button9Click(QObject *) {
    saveStencilFileAs();
}

void TForm1::Open1Click(QObject *) {
    openStencilFile();
}

void TForm1::Button3Click(QObject *) {
    openStencilFile();
}

void TForm1::saveStencilFileAs() {
    // Resetting the current directory before each dialog makes it open in the starting folder,
    // wherever an earlier dialog left the process.
    QDir::setCurrent(runtime::startingFolder(runtime::programFolder()));
    SaveDialog1.Filter = QStringLiteral("Stencil file|*.sten");
    SaveDialog1.InitialDir = QDir::currentPath();
    SaveDialog1.Title = QStringLiteral("Tamberlyn Kerfline Save");
    SaveDialog1.FileName = QStringLiteral("untitled");
    if (!SaveDialog1.Execute(this))
        return;
    // The settings are read only after the dialog is accepted, so a cancelled save reads nothing.
    const QString chosen = SaveDialog1.FileName;
    const StencilSettings settings = currentStencilSettings();
    // The overwrite check and the write both use the name returned by withExtension, not the one
    // the dialog returned.
    const QString target = withExtension(chosen, QStringLiteral(".sten"));

    auto &messages = runtime::Application::instance()->messages();
    // Only an existing regular file raises the question; a missing file is written without asking.
    if (QFileInfo(target).isFile()) {
        runtime::MessageRequest question;
        question.caption = runtime::Application::instance()->title();
        question.text = QStringLiteral("Overwrite File? ") + target;
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        question.defaultButton = QMessageBox::Yes;
        question.escapeButton = QMessageBox::No;
        // Message dialogs have no owner: they are centred on the screen.
        // Only Yes overwrites: closing the question keeps the old file, as No does.
        if (messages.ask(question) != QMessageBox::Yes) {
            // After any answer but Yes, the user is told that nothing was saved, and the routine
            // stops before writing.
            runtime::MessageRequest notice;
            notice.caption = question.caption;
            notice.text = QStringLiteral("File not saved");
            notice.buttons = QMessageBox::Ok;
            notice.defaultButton = QMessageBox::Ok;
            notice.escapeButton = QMessageBox::Ok;
            messages.ask(notice);
            return;
        }
    }
    writeStencilFile(target, settings);
}

void TForm1::openStencilFile() {
    QDir::setCurrent(runtime::startingFolder(runtime::programFolder()));
    OpenDialog1.InitialDir = QDir::currentPath();
    OpenDialog1.Filter = QStringLiteral("Stencil Files|*.sten");
    if (!OpenDialog1.Execute(this))
        return;
    // Every value is read before any is applied: a failure changes nothing.
    const StencilSettings settings = readStencilFile(OpenDialog1.FileName);
    // The open dialog's Execute returning false, as when it is cancelled, leaves the controls
    // untouched.
    applyStencilSettings(settings);
}
