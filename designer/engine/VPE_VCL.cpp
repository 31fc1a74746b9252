#include "VPE_VCL.h"

#include "VPEngine.h"

#include <QEvent>
#include <QFile>

namespace {

using Document = std::intptr_t;

// Entry-point signatures, by number.
using OpenFn = Document (*)(std::intptr_t window, const char *title, std::int32_t flags);
using OpenWithSwapFileFn = Document (*)(std::intptr_t window, const char *swapFile, const char *title,
                                        std::int32_t flags);
using DocFn = std::int32_t (*)(Document);
using DocIntFn = std::int32_t (*)(Document, std::int32_t);
using DocRealFn = std::int32_t (*)(Document, double);
using PlaceFn = double (*)(Document, double, double, double, double, const char *);
using WindowRectFn = std::int32_t (*)(Document, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t);
using DocTextFn = std::int32_t (*)(Document, const char *);

template <typename Fn> Fn entryAs(int number) {
    VPEngine::EntryPoint entry = VPEngine::entry(number);
    // An empty entry would be a call into nothing: say so instead.
    if (!entry)
        throw runtime::Exception(QStringLiteral("The print engine has no entry point %1").arg(number));
    return reinterpret_cast<Fn>(entry);
}

QByteArray eightBit(const QString &text) {
    return text.toUtf8();
}

} // namespace

EVPEError::EVPEError(int code) : runtime::Exception(textFor(code)), m_code(code) {}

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
        if (VPEngine::EntryPoint close = VPEngine::entry(57))
            reinterpret_cast<DocFn>(close)(m_document);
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

    delete m_window;
    m_window = new NotificationWindow(this);
    const auto window = reinterpret_cast<std::intptr_t>(static_cast<QObject *>(m_window));
    const QByteArray title = eightBit(m_settings.Caption);
    const auto flags = static_cast<std::int32_t>(m_settings.openFlags());

    Document document = 0;
    if (m_settings.SwapFileName.isEmpty()) {
        document = entryAs<OpenFn>(55)(window, title.constData(), flags);
    } else {
        const QByteArray swapFile = QFile::encodeName(m_settings.SwapFileName);
        document = entryAs<OpenWithSwapFileFn>(56)(window, swapFile.constData(), title.constData(), flags);
    }
    if (document == 0) {
        m_storedValue = -1;
        return;
    }
    m_document = document;
    m_storedValue = entryAs<DocFn>(146)(m_document);

    if (m_settings.PageOrientation == VORIENT_LANDSCAPE)
        entryAs<DocIntFn>(63)(m_document, 2);
    if (m_settings.PageFormat == VPAPER_USER_DEFINED) {
        entryAs<DocRealFn>(59)(m_document, m_settings.PageWidth);
        entryAs<DocRealFn>(60)(m_document, m_settings.PageHeight);
    } else {
        entryAs<DocIntFn>(58)(m_document, -static_cast<std::int32_t>(m_settings.PageFormat));
    }
    if (m_settings.Rulers)
        entryAs<DocIntFn>(309)(m_document, m_settings.RulersMeasure == TVPERulersMeasure::inch ? 1 : 0);
    if (m_settings.GridMode == TVPEGridMode::InBackground)
        entryAs<DocIntFn>(298)(m_document, 0);
    if (m_settings.GridVisible)
        entryAs<DocIntFn>(299)(m_document, 1);
    if (m_settings.EnableHelpRouting)
        entryAs<DocIntFn>(302)(m_document, 1);
    if (!m_settings.EnablePrintSetupDialog)
        entryAs<DocIntFn>(297)(m_document, 0);
    if (!m_settings.PaperView)
        entryAs<DocIntFn>(304)(m_document, 0);
    entryAs<DocIntFn>(322)(m_document, m_settings.PageScrollerTracking ? 1 : 0);
    entryAs<DocIntFn>(385)(m_document, m_settings.PreviewCtrl == TVPEPreviewCtrl::JumpTop ? 1 : 0);
}

bool TVPEngine::CloseDocument() {
    if (m_document == 0)
        return true;
    m_storedValue = entryAs<DocFn>(146)(m_document);
    const bool closed = entryAs<DocFn>(57)(m_document) != 0;
    if (closed)
        m_document = 0;
    return closed;
}

void TVPEngine::CallWhenOutlineOff() {
    requireDocument();
    entryAs<DocFn>(81)(m_document);
}

double TVPEngine::PlacePicture(double left, double top, double right, double bottom,
                               const QString &fileName) {
    requireDocument();
    const QByteArray name = QFile::encodeName(fileName);
    return entryAs<PlaceFn>(104)(m_document, left, top, right, bottom, name.constData());
}

void TVPEngine::CallWithWindowRect(int left, int top, int width, int height, int flag) {
    requireDocument();
    entryAs<WindowRectFn>(315)(m_document, left, top, width, height, flag);
}

int TVPEngine::CallAfterPlacement() {
    requireDocument();
    return entryAs<DocFn>(317)(m_document);
}

int TVPEngine::WriteDocumentFile(const QString &fileName) {
    requireDocument();
    const QByteArray name = QFile::encodeName(fileName);
    return entryAs<DocTextFn>(132)(m_document, name.constData());
}

int TVPEngine::handleNotification(int message) {
    switch (message) {
    case VPEMessage::DestroyWindow:
        // The engine let the document go with its window.
        m_document = 0;
        return 0;
    default:
        // No event handlers are attached: every question is answered 0 (go on, not cancelled).
        return 0;
    }
}
