#pragma once

#include "printengine/vpe_ordinals.h"

#include <QByteArray>

#include <array>
#include <dlfcn.h>

// Loads the engine the way the designer does: the standard library search for its file name, then
// every number from first to last looked up by its composed symbol name.
class EngineBinding {
public:
    EngineBinding() : library_(dlopen(VPE_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL)) {
        if (!library_)
            return;
        for (int number = VPE_ORDINAL_FIRST; number <= VPE_ORDINAL_LAST; ++number)
            table_[number - VPE_ORDINAL_FIRST] = dlsym(
                library_, (QByteArray(VPE_ORDINAL_SYMBOL_PREFIX) + QByteArray::number(number)).constData());
        open = entry<VpeOpenDocFn>(55);
        close = entry<VpeCloseDocFn>(57);
        paper = entry<VpeSetPageFormatFn>(58);
        orientation = entry<VpeSetOrientationFn>(63);
        frameOff = entry<VpePictureFrameOffFn>(81);
        picture = entry<VpePictureFn>(104);
        writePdf = entry<VpeWriteDocFn>(132);
        lastError = entry<VpeLastErrorFn>(146);
        rulers = entry<VpeSetRulersMeasureFn>(309);
        windowRect = entry<VpeSetPreviewPositionFn>(315);
        preview = entry<VpePreviewFn>(317);
        scrollerTracking = entry<VpeSetPageScrollerTrackingFn>(322);
        previewCtrl = entry<VpeSetPreviewCtrlFn>(385);
    }
    EngineBinding(const EngineBinding &) = delete;
    EngineBinding &operator=(const EngineBinding &) = delete;
    // The library stays loaded: windows of the engine may still be on their way out.

    bool loaded() const { return library_ != nullptr; }
    static QByteArray loadError() { return dlerror(); }
    void *at(int number) const { return table_[number - VPE_ORDINAL_FIRST]; }

    // The designer's open: its flag word and title, then the set-up calls in its order.
    VpeHandle openAsDesigner(VpeWindow window) const {
        const VpeHandle doc = open(window, "Marlwick", 0x20311);
        if (doc) {
            lastError(doc);
            orientation(doc, 2);
            paper(doc, -2);
            rulers(doc, 1);
            scrollerTracking(doc, 1);
            previewCtrl(doc, 1);
        }
        return doc;
    }

    VpeOpenDocFn open = nullptr;
    VpeCloseDocFn close = nullptr;
    VpeSetPageFormatFn paper = nullptr;
    VpeSetOrientationFn orientation = nullptr;
    VpePictureFrameOffFn frameOff = nullptr;
    VpePictureFn picture = nullptr;
    VpeWriteDocFn writePdf = nullptr;
    VpeLastErrorFn lastError = nullptr;
    VpeSetRulersMeasureFn rulers = nullptr;
    VpeSetPreviewPositionFn windowRect = nullptr;
    VpePreviewFn preview = nullptr;
    VpeSetPageScrollerTrackingFn scrollerTracking = nullptr;
    VpeSetPreviewCtrlFn previewCtrl = nullptr;

private:
    template <typename Fn> Fn entry(int number) const { return reinterpret_cast<Fn>(at(number)); }

    void *library_;
    std::array<void *, VPE_ORDINAL_LAST - VPE_ORDINAL_FIRST + 1> table_{};
};
