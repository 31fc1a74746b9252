#pragma once

#include "runtime/exceptions.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

// The print engine's error: a code and a fixed text per code.
class EVPEError : public runtime::Exception {
public:
    enum Code { DocumentNotOpen = 0, DocumentOpen = 1 };
    explicit EVPEError(int code);
    int errorCode() const noexcept { return m_code; }
    static QString textFor(int code);

private:
    int m_code;
};

enum TVPEOrientation { VORIENT_PORTRAIT, VORIENT_LANDSCAPE };
// Positions in the component's list of paper formats, counted from 0.
enum TVPEPaperFormat { VPAPER_USER_DEFINED = 0, VPAPER_A4 = 1, VPAPER_LETTER = 2 };
enum class TVPERulersMeasure { cm, inch };
enum class TVPEGridMode { InForeground, InBackground };
enum class TVPEPreviewCtrl { Stay, JumpTop };

// The engine's window messages to the component.
namespace VPEMessage {
constexpr int DestroyWindow = 0x0D02;
constexpr int RequestPrint = 0x0D03;
constexpr int AutoPageBreak = 0x0D04;
constexpr int PrintNewPage = 0x0D05;
constexpr int PrintDevData = 0x0D06;
constexpr int Help = 0x0D07;
constexpr int CloseWindow = 0x0D08;
constexpr int BeforeMail = 0x0D0B;
constexpr int AfterMail = 0x0D0C;
constexpr int RequestClose = 0x0D0D;
constexpr int BeforeOpenFile = 0x0D13;
constexpr int AfterOpenFile = 0x0D14;
constexpr int BeforeSaveFile = 0x0D15;
constexpr int AfterSaveFile = 0x0D16;
} // namespace VPEMessage

// The settings of the component, as designed in the main window.
struct TVPESettings {
    QString Caption = QStringLiteral("Marlwick");
    bool ExternalWindow = true;
    QString SwapFileName;
    TVPEOrientation PageOrientation = VORIENT_LANDSCAPE;
    TVPEPaperFormat PageFormat = VPAPER_LETTER;
    double PageWidth = 21.59;
    double PageHeight = 27.94;
    bool Rulers = true;
    TVPERulersMeasure RulersMeasure = TVPERulersMeasure::inch;
    TVPEGridMode GridMode = TVPEGridMode::InForeground;
    bool GridVisible = false;
    bool EnableHelpRouting = false;
    bool StatusBar = true;
    bool ToolBar = false;
    bool tbAbout = false;
    bool tbClose = true;
    bool tbGrid = false;
    bool tbHelp = false;
    bool tbNavigate = true;
    bool tbOpen = true;
    bool tbSave = true;
    bool tbPrint = true;
    bool EnablePrintSetupDialog = true;
    bool tbScale = true;
    bool PaperView = true;
    bool DocFileReadOnly = false;
    bool PageScroller = true;
    bool tbMail = false;
    bool StatusSegment = true;
    bool PageScrollerTracking = true;
    TVPEPreviewCtrl PreviewCtrl = TVPEPreviewCtrl::JumpTop;

    // The flag word of the open call.
    std::uint32_t openFlags() const;
};

// The print-engine component: opens a document in the engine, places a picture, shows or writes it.
// A hidden control; its own hidden window receives the engine's notifications.
class TVPEngine : public QWidget {
    Q_OBJECT
public:
    explicit TVPEngine(QWidget *parent = nullptr);
    ~TVPEngine() override;

    TVPESettings &settings() { return m_settings; }
    const TVPESettings &settings() const { return m_settings; }

    std::intptr_t documentHandle() const { return m_document; }
    bool isOpen() const { return m_document != 0; }
    // The window handed to the engine at the last open (null before the first).
    QObject *engineWindow() const;

    void OpenDoc();
    bool CloseDocument();
    void CallWhenOutlineOff();
    double PlacePicture(double left, double top, double right, double bottom, const QString &fileName);
    void CallWithWindowRect(int left, int top, int width, int height, int flag);
    int CallAfterPlacement();
    int WriteDocumentFile(const QString &fileName);

    // A notification from the engine; returns the answer.
    int handleNotification(int message);

private:
    class NotificationWindow;
    void requireDocument() const;

    TVPESettings m_settings;
    std::intptr_t m_document = 0;
    int m_storedValue = 0;
    NotificationWindow *m_window = nullptr;
};
