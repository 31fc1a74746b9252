#include "stencil1.h"

#include "VPE_VCL.h"
#include "engine/VPEngine.h"
#include "outputs/BaseStrip.h"
#include "outputs/BitmapLock.h"
#include "outputs/PictureFile.h"
#include "stencil1_ui.h"

#include "runtime/application.h"
#include "runtime/bmpfile.h"
#include "runtime/caption.h"
#include "runtime/handler.h"
#include "runtime/streamerror.h"

#include <QFileInfo>

namespace {

// The position and the "no size" extents that place the picture at its own size.
constexpr double PictureLeft = 1.0;
constexpr double PictureTop = 1.0;
constexpr double NoSize = -2147483549.0;

// The exports' question and notice have no owner: they are centred on the screen.
QMessageBox::StandardButton askOverwrite() {
    runtime::MessageRequest question;
    question.caption = runtime::Application::instance()->title();
    question.text = QStringLiteral("Overwrite File?");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    question.escapeButton = QMessageBox::No;
    return runtime::Application::instance()->messages().ask(question);
}

void notifyNotSaved() {
    runtime::MessageRequest notice;
    notice.caption = runtime::Application::instance()->title();
    notice.text = QStringLiteral("File not saved!");
    notice.buttons = QMessageBox::Ok;
    notice.defaultButton = QMessageBox::Ok;
    notice.escapeButton = QMessageBox::Ok;
    runtime::Application::instance()->messages().ask(notice);
}

// The temporary bitmap is read back at once and rewritten by every output: it is not synced.
void saveTemporaryBitmap(const QImage &picture, const QString &path) {
    runtime::saveBmpFile(picture, path, runtime::Keep::Scratch);
}

bool isExistingFile(const QString &path) {
    return QFileInfo(path).isFile();
}

// The dialog's file name without a case-sensitive extension at its end.
QString withoutExtension(const QString &name, const QString &extension) {
    return name.endsWith(extension, Qt::CaseSensitive) ? name.left(name.size() - extension.size()) : name;
}

// The engine's answer to writing the PDF, when it is not 1 (written): 0 when the file could not be
// created, minus the system's error number when writing it failed.
runtime::WriteFailure pdfWriteFailure(int answer) {
    if (answer < 0)
        return {runtime::WriteFailure::Stage::Write, -answer};
    return {runtime::WriteFailure::Stage::Create, 0};
}

} // namespace

void TForm1::wireOutputs() {
    Ui::TForm1 &ui = *m_ui;
    connect(ui.Button1, &QPushButton::clicked, this,
            runtime::handler([this] { Button1Click(m_ui->Button1); }));
    connect(ui.Button2, &QPushButton::clicked, this,
            runtime::handler([this] { Button2Click(m_ui->Button2); }));
    connect(ui.Button8, &QPushButton::clicked, this,
            runtime::handler([this] { Button8Click(m_ui->Button8); }));
    VPEngine1 = new TVPEngine(ui.Panel1);
    VPEngine1->setObjectName(QStringLiteral("VPEngine1"));
    VPEngine1->setGeometry(784, 264, 100, 41);
}

void TForm1::RenderPatternBitmap() {
    m_ui->LMDShapeControl1->SaveToBitmapFile(temporaryBitmapPath(), runtime::Keep::Scratch);
}

void TForm1::DrawBaseStrip(const QColor &stripColour) {
    QImage picture = loadBitmapFile(temporaryBitmapPath());
    drawBaseStrip(picture, m_ui->LMDShapeControl1->height(), stripColour);
    setOutputPicture(picture);
}

void TForm1::loadPlainPicture() {
    setOutputPicture(loadBitmapFile(temporaryBitmapPath()));
}

// Image11 takes the picture's size, as its AutoSize does.
void TForm1::setOutputPicture(const QImage &picture) {
    m_ui->Image11->setImage(picture);
    m_ui->Image11->resize(picture.size());
}

// Written by the temporary bitmap's writer (runtime/replacefile.h): a failed write keeps the old file.
void TForm1::saveOutputPicture(const QString &path) {
    runtime::saveBmpFile(m_ui->Image11->image(), path);
}

// Export BMP and Export PDF begin alike: the picture with a black strip or as rendered, then the
// target chosen in the shared dialog; nullopt when the dialog was cancelled.
std::optional<QString> TForm1::prepareExport(const QString &filter, const QString &extension) {
    {
        // Until the output image has read it back, no other copy rewrites the temporary bitmap.
        const TemporaryBitmapLock lock(temporaryBitmapPath());
        RenderPatternBitmap();
        if (m_ui->CheckBox3->isChecked())
            DrawBaseStrip(Qt::black);
        else
            loadPlainPicture();
    }

    SaveDialog1.FileName = QStringLiteral("untitled");
    SaveDialog1.Filter = filter;
    if (!SaveDialog1.Execute(this))
        return std::nullopt;
    SaveDialog1.FileName = withoutExtension(SaveDialog1.FileName, extension);
    return SaveDialog1.FileName + extension;
}

void TForm1::Button2Click(QObject *) {
    const std::optional<QString> chosen =
        prepareExport(QStringLiteral("BMP file|*.bmp"), QStringLiteral(".bmp"));
    if (!chosen)
        return;
    const QString &target = *chosen;

    // The question's close box answers No, as Esc does.
    if (isExistingFile(target) && askOverwrite() != QMessageBox::Yes) {
        notifyNotSaved();
        return;
    }
    saveOutputPicture(target);
    runtime::setCaption(*this, SaveDialog1.FileName);
}

void TForm1::requirePrintEngine() const {
    if (!VPEngine::isLoaded())
        throw runtime::Exception(
            QStringLiteral("The print engine is not loaded: printing and PDF export are not available."));
}

void TForm1::Button1Click(QObject *) {
    requirePrintEngine();
    Ui::TForm1 &ui = *m_ui;
    VPEngine1->CloseDocument();
    const QString bitmap = temporaryBitmapPath();
    {
        // Until the engine has read it, no other copy rewrites the temporary bitmap.
        const TemporaryBitmapLock lock(bitmap);
        RenderPatternBitmap();
        if (ui.CheckBox3->isChecked()) {
            DrawBaseStrip(ui.LMDShapeControl1->Caption().Font().Color().resolve());
            saveTemporaryBitmap(ui.Image11->image(), bitmap);
        }
        VPEngine1->OpenDoc();
        if (!ui.CheckBox4->isChecked())
            VPEngine1->CallWhenOutlineOff();
        VPEngine1->PlacePicture(PictureLeft, PictureTop, NoSize, NoSize, bitmap);
    }
    const QPoint position = Form1->pos();
    VPEngine1->CallWithWindowRect(position.x() + 20, position.y() + 20, 980, 590, 1);
    VPEngine1->CallAfterPlacement();
}

void TForm1::Button8Click(QObject *) {
    requirePrintEngine();
    Ui::TForm1 &ui = *m_ui;
    const std::optional<QString> chosen =
        prepareExport(QStringLiteral("PDF file|*.pdf"), QStringLiteral(".pdf"));
    if (!chosen)
        return;
    const QString &target = *chosen;

    // Only Yes overwrites: closing the question counts as No.
    if (isExistingFile(target) && askOverwrite() != QMessageBox::Yes) {
        notifyNotSaved();
        return;
    }

    const QString bitmap = temporaryBitmapPath();
    {
        // Until the engine has read it, no other copy rewrites the temporary bitmap.
        const TemporaryBitmapLock lock(bitmap);
        saveTemporaryBitmap(ui.Image11->image(), bitmap);
        VPEngine1->CloseDocument();
        VPEngine1->OpenDoc();
        if (!ui.CheckBox4->isChecked())
            VPEngine1->CallWhenOutlineOff();
        VPEngine1->PlacePicture(PictureLeft, PictureTop, NoSize, NoSize, bitmap);
    }
    const int answer = VPEngine1->WriteDocumentFile(target);
    VPEngine1->CloseDocument();
    // Told as the picture writers tell theirs.
    if (answer != 1)
        runtime::raiseStreamError(target, pdfWriteFailure(answer));
}
