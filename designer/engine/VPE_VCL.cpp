/*
 * Drives the print engine through numbered entry points. entryAs fetches each one from VPEngine
 * and casts it to the function type named for the call, throwing when the engine lacks it.
 * TVPEngine keeps the document handle. OpenDoc creates a fresh hidden notification window, opens
 * the document with it and then applies the settings, and the picture, preview and write calls
 * first require an open document. The engine's notifications arrive as Qt events on that window
 * and reach handleNotification.
 */
#include "VPE_VCL.h"

#include "VPEngine.h"

#include "printengine/vpe_ordinals.h"

#include <QEvent>
#include <QFile>

namespace {

template <typename Fn> Fn entryAs(int number) {
    VPEngine::EntryPoint entry = VPEngine::entry(number);
    // An empty entry would be a call into nothing: say so instead.
    if (!entry)
        throw runtime::Exception(QStringLiteral("The print engine has no entry point %1").arg(number));
    return reinterpret_cast<Fn>(entry);
}

QByteArray eightBit(const QString &text) {
    // Text handed to the engine is encoded as UTF-8; file names go through QFile::encodeName
    // instead.
    return text.toUtf8();
}

} // namespace

EVPEError::EVPEError(int code) : runtime::Exception(textFor(code)), m_code(code) {}

// Codes other than the two named ones get a generic text with the number.
QString EVPEError::textFor(int code) {
    switch (code) {
    case DocumentNotOpen:
        return QStringLiteral(
            "The VPE Document is not open. You need to call OpenDoc prior to this operation.");
    case DocumentOpen:
        return QStringLiteral(
            "The VPE Document is open. The document needs to be closed prior to this operation.");
    default:
        return QStringLiteral("VPE error %1").arg(code);
    }
}

std::uint32_t TVPESettings::openFlags() const {
    // Most flags are set when their setting is off; tbGrid and DocFileReadOnly set theirs when on,
    // and 0x20000 is always set. The defaults give 0x1 | 0x10 | 0x100 | 0x200 | 0x20000 = 0x20311.
    std::uint32_t flags = 0;
    if (!ExternalWindow)
        flags |= 0x8000;
    if (!Rulers)
        flags |= 0x4000;
    if (!StatusBar)
        flags |= 0x800;
    if (!ToolBar)
        flags |= 0x1;
    if (!tbAbout)
        flags |= 0x200;
    if (!tbClose)
        flags |= 0x400;
    if (tbGrid)
        flags |= 0x40;
    if (!tbHelp)
        flags |= 0x100;
    if (!tbNavigate)
        flags |= 0x80;
    if (!tbOpen)
        flags |= 0x40000;
    if (!tbSave)
        flags |= 0x80000;
    if (!tbPrint)
        flags |= 0x8;
    if (!tbScale)
        flags |= 0x20;
    if (DocFileReadOnly)
        flags |= 0x10000;
    if (!PageScroller)
        flags |= 0x1000;
    if (!tbMail)
        flags |= 0x10;
    if (!StatusSegment)
        flags |= 0x2000;
    return flags | 0x20000;
}

// The component's own window: the engine posts its notifications to it.
class TVPEngine::NotificationWindow : public QWidget {
public:
    explicit NotificationWindow(TVPEngine *owner) : QWidget(owner), m_owner(owner) { hide(); }

protected:
    bool event(QEvent *event) override {
        const int type = event->type();
        const int message = type - QEvent::User;
        // Engine messages come as event types QEvent::User plus 0x0D00 to 0x0DFF; other events go
        // to QWidget as usual.
        if (message >= 0x0D00 && message <= 0x0DFF) {
            m_owner->handleNotification(message);
            return true;
        }
        return QWidget::event(event);
    }

private:
    TVPEngine *m_owner;
};

TVPEngine::TVPEngine(QWidget *parent) : QWidget(parent) {
    hide();
}

TVPEngine::~TVPEngine() {
    // Closing at the end: entry point 57 alone, its answer ignored.
    if (m_document != 0) {
        // entry() is called directly, not entryAs, so a missing entry point skips the close
        // instead of throwing from a destructor.
        if (VPEngine::EntryPoint close = VPEngine::entry(57))
            reinterpret_cast<VpeCloseDocFn>(close)(m_document);
        m_document = 0;
    }
}

QObject *TVPEngine::engineWindow() const {
    return m_window;
}

void TVPEngine::requireDocument() const {
    if (m_document == 0)
        throw EVPEError(EVPEError::DocumentNotOpen);
}

void TVPEngine::OpenDoc() {
    if (m_document != 0)
        throw EVPEError(EVPEError::DocumentOpen);

    // Each open replaces the window handed to the engine, and engineWindow returns the newest one.
    delete m_window;
    m_window = new NotificationWindow(this);
    const auto window = reinterpret_cast<VpeWindow>(static_cast<QObject *>(m_window));
    const QByteArray title = eightBit(m_settings.Caption);
    const auto flags = static_cast<std::int32_t>(m_settings.openFlags());

    VpeHandle document = 0;
    if (m_settings.SwapFileName.isEmpty()) {
        document = entryAs<VpeOpenDocFn>(55)(window, title.constData(), flags);
    } else {
        const QByteArray swapFile = QFile::encodeName(m_settings.SwapFileName);
        document = entryAs<VpeOpenDocFileFn>(56)(window, swapFile.constData(), title.constData(), flags);
    }
    // A refused open does not throw: the handle stays 0 and m_storedValue becomes -1.
    if (document == 0) {
        m_storedValue = -1;
        return;
    }
    m_document = document;
    // The settings below are applied only after a successful open, each through its own entry
    // point.
    m_storedValue = entryAs<VpeLastErrorFn>(146)(m_document);

    if (m_settings.PageOrientation == VORIENT_LANDSCAPE)
        entryAs<VpeSetOrientationFn>(63)(m_document, 2);
    if (m_settings.PageFormat == VPAPER_USER_DEFINED) {
        entryAs<VpeSetPageWidthFn>(59)(m_document, m_settings.PageWidth);
        entryAs<VpeSetPageHeightFn>(60)(m_document, m_settings.PageHeight);
    } else {
        // Other formats pass their list position negated: VPAPER_A4 sends -1 and VPAPER_LETTER
        // sends -2.
        entryAs<VpeSetPageFormatFn>(58)(m_document, -static_cast<std::int32_t>(m_settings.PageFormat));
    }
    // The measure is sent only when rulers are shown.
    if (m_settings.Rulers)
        entryAs<VpeSetRulersMeasureFn>(309)(m_document,
                                            m_settings.RulersMeasure == TVPERulersMeasure::inch ? 1 : 0);
    if (m_settings.GridMode == TVPEGridMode::InBackground)
        entryAs<VpeSetGridModeFn>(298)(m_document, 0);
    if (m_settings.GridVisible)
        entryAs<VpeSetGridVisibleFn>(299)(m_document, 1);
    if (m_settings.EnableHelpRouting)
        entryAs<VpeEnableHelpRoutingFn>(302)(m_document, 1);
    if (!m_settings.EnablePrintSetupDialog)
        entryAs<VpeEnablePrintSetupDialogFn>(297)(m_document, 0);
    if (!m_settings.PaperView)
        entryAs<VpeSetPaperViewFn>(304)(m_document, 0);
    // These two are sent whatever their values, unlike the conditional calls above.
    entryAs<VpeSetPageScrollerTrackingFn>(322)(m_document, m_settings.PageScrollerTracking ? 1 : 0);
    entryAs<VpeSetPreviewCtrlFn>(385)(m_document, m_settings.PreviewCtrl == TVPEPreviewCtrl::JumpTop ? 1 : 0);
}

bool TVPEngine::CloseDocument() {
    if (m_document == 0)
        return true;
    // The last error is stored before closing, while the handle is still held.
    m_storedValue = entryAs<VpeLastErrorFn>(146)(m_document);
    const bool closed = entryAs<VpeCloseDocFn>(57)(m_document) != 0;
    // A refused close keeps the handle, so isOpen stays true and CloseDocument can be called
    // again.
    if (closed)
        m_document = 0;
    return closed;
}

void TVPEngine::CallWhenOutlineOff() {
    // Throws EVPEError DocumentNotOpen before touching the engine.
    requireDocument();
    entryAs<VpePictureFrameOffFn>(81)(m_document);
}

double TVPEngine::PlacePicture(double left, double top, double right, double bottom,
                               const QString &fileName) {
    requireDocument();
    // File names use the platform's file-name encoding, unlike the caption.
    const QByteArray name = QFile::encodeName(fileName);
    return entryAs<VpePictureFn>(104)(m_document, left, top, right, bottom, name.constData());
}

void TVPEngine::CallWithWindowRect(int left, int top, int width, int height, int flag) {
    requireDocument();
    entryAs<VpeSetPreviewPositionFn>(315)(m_document, left, top, width, height, flag);
}

int TVPEngine::CallAfterPlacement() {
    requireDocument();
    return entryAs<VpePreviewFn>(317)(m_document);
}

int TVPEngine::WriteDocumentFile(const QString &fileName) {
    requireDocument();
    const QByteArray name = QFile::encodeName(fileName);
    return entryAs<VpeWriteDocFn>(132)(m_document, name.constData());
}

int TVPEngine::handleNotification(int message) {
    switch (message) {
    // Clearing the handle makes later calls throw DocumentNotOpen and keeps the destructor from
    // closing the document again.
    case VPEMessage::DestroyWindow:
        // The engine let the document go with its window.
        m_document = 0;
        return 0;
    default:
        // No event handlers are attached: every question is answered 0 (go on, not cancelled).
        return 0;
    }
}
