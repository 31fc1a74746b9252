#pragma once

#include "runtime/filedialogs.h"
#include "runtime/fontdialog.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QColor;
class HintTrail;
class QImage;
struct StencilSettings;
class TLMDAboutDlg;
class TLMDGlobalHotKey;
class TLMDStarter;
class TLMDWaveComp;
class TVPEngine;

namespace Ui {
class TForm1;
}

// The stencil designer's main window. The pattern is the state of its controls; the window keeps
// no model of its own. Every handler takes the object that raised the event.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 &ui() { return *m_ui; }

    // --- Frame (stencil1.cpp) ---
    void Exit1Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Print1Click(QObject *Sender);
    void SaveBMP1Click(QObject *Sender);
    void SavePDF1Click(QObject *Sender);
    void Reset1Click(QObject *Sender);
    void Font1Click(QObject *Sender);

    // --- Sliders and hot keys (stencil1_sliders.cpp) ---
    void ScrollBar1Change(QObject *Sender);
    void ScrollBar2Change(QObject *Sender);
    void ScrollBar3Change(QObject *Sender);
    void ScrollBar4Change(QObject *Sender);
    void ScrollBar5Change(QObject *Sender);
    void ScrollBar6Change(QObject *Sender);
    void ScrollBar7Change(QObject *Sender);
    void LMDGlobalHotKey1KeyDown(QObject *Sender);
    void LMDGlobalHotKey2KeyDown(QObject *Sender);
    void LMDGlobalHotKey3KeyDown(QObject *Sender);
    void LMDGlobalHotKey4KeyDown(QObject *Sender);
    void LMDGlobalHotKey5KeyDown(QObject *Sender);
    void LMDGlobalHotKey6KeyDown(QObject *Sender);
    void LMDGlobalHotKey7KeyDown(QObject *Sender);
    TLMDGlobalHotKey *LMDGlobalHotKey1 = nullptr;
    TLMDGlobalHotKey *LMDGlobalHotKey2 = nullptr;
    TLMDGlobalHotKey *LMDGlobalHotKey3 = nullptr;
    TLMDGlobalHotKey *LMDGlobalHotKey4 = nullptr;
    TLMDGlobalHotKey *LMDGlobalHotKey5 = nullptr;
    TLMDGlobalHotKey *LMDGlobalHotKey6 = nullptr;
    TLMDGlobalHotKey *LMDGlobalHotKey7 = nullptr;
    // The class library's focus request: raises "Cannot focus a disabled or invisible window".
    void focusControl(QWidget *control);

    // --- Options, Font and Reset (stencil1_options.cpp) ---
    void CheckBox1Click(QObject *Sender);
    void CheckBox2Click(QObject *Sender);
    void CheckBox3Click(QObject *Sender);
    void CheckBox4Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    runtime::TFontDialog FontDialog1;

    // --- Stencil file (stencil1_stencilfile.cpp) ---
    void SaveAs1Click(QObject *Sender);
    void Button9Click(QObject *Sender);
    void Open1Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    runtime::TFileDialog OpenDialog1{runtime::TFileDialog::Kind::Open};

    // --- Outputs: BMP, PDF, Print (stencil1_outputs.cpp) ---
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button8Click(QObject *Sender);
    void RenderPatternBitmap();
    void DrawBaseStrip(const QColor &stripColour);
    // Shared by Save As and the two exports.
    runtime::TFileDialog SaveDialog1{runtime::TFileDialog::Kind::Save};
    TVPEngine *VPEngine1 = nullptr;

    // --- Extras: about box, sound, font viewer (stencil1_extras.cpp) ---
    void About2Click(QObject *Sender);
    void LMDNImage2Click(QObject *Sender);
    void Button7Click(QObject *Sender);
    TLMDAboutDlg *LMDAboutDlg1 = nullptr;
    TLMDWaveComp *LMDWaveComp1 = nullptr;
    TLMDStarter *LMDStarter1 = nullptr;

    // --- Display: pattern text and window paint (stencil1_display.cpp) ---
    void LMDEdit1Change(QObject *Sender);
    void FormPaint(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireFrame();
    void designDisplay();
    void wireDisplay();
    void wireSliders();
    void placeBaseStripPreview();
    void wireOptions();
    void wireStencilFile();
    StencilSettings currentStencilSettings() const;
    void applyStencilSettings(const StencilSettings &settings);
    void saveStencilFileAs();
    void openStencilFile();
    void wireOutputs();
    void loadPlainPicture();
    void setOutputPicture(const QImage &picture);
    std::optional<QString> prepareExport(const QString &filter, const QString &extension);
    void saveOutputPicture(const QString &path);
    void requirePrintEngine() const;
    void wireExtras();

    std::unique_ptr<Ui::TForm1> m_ui;
    HintTrail *m_hintTrail = nullptr;
};

// The main window, reachable by the handlers that need it.
extern TForm1 *Form1;
