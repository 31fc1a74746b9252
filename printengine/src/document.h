#pragma once

#include "page.h"
#include "preview_settings.h"
#include "preview_window.h"

#include "printengine/vpe_ordinals.h"

#include <QPointer>
#include <memory>

namespace vpe {

// One open document: its page, its settings, the window it reports to and its preview, if shown.
// Every setter records the outcome that entry point 146 reports.
class Document {
public:
    Document(VpeHandle handle, QObject *owner, const QString &title, int32_t flags);

    VpeHandle handle() const { return handle_; }
    QObject *owner() const { return owner_; }
    int32_t lastError() const { return lastError_; }
    const std::shared_ptr<Page> &page() const { return page_; }
    const PreviewSettings &settings() const { return settings_; }

    bool setPaper(int32_t format);
    bool setOrientation(int32_t orientation);
    bool setRulerUnit(int32_t unit);
    bool setScrollerTracking(int32_t on);
    bool setJumpTop(int32_t on);
    bool setFramesOff();
    bool setPlacement(int32_t left, int32_t top, int32_t width, int32_t height, int32_t flag);
    // Returns the picture's bottom edge in centimetres, 0 when refused.
    double placePicture(double left, double top, double width, double height, const char *file);
    // Entry point 132's answer: 1 written; 0 refused, or the file could not be created; minus the
    // system's error number when writing it failed.
    int32_t writePdf(const char *file);

    PreviewWindow *window() const { return window_; }
    void attachWindow(PreviewWindow *window);

private:
    bool done(bool ok, int32_t failure);
    void settingsChanged();
    void pageChanged();

    VpeHandle handle_;
    QPointer<QObject> owner_;
    std::shared_ptr<Page> page_ = std::make_shared<Page>();
    PreviewSettings settings_;
    bool framePictures_ = true;
    int32_t lastError_ = VPE_OK;
    QPointer<PreviewWindow> window_;
};

} // namespace vpe
