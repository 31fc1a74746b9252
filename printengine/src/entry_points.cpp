// The C entry points. Nothing may throw across them: a failure is a refusal.
#include "engine.h"

#include "printengine/vpe_ordinals.h"

namespace {

using vpe::Document;
using vpe::Engine;

// Runs call on the open document, or returns refused when there is none.
template <typename Result, typename Call> Result withDocument(VpeHandle handle, Result refused, Call call) {
    // The try also covers the thread check and the lookup, so no exception leaves through the C
    // interface.
    try {
        Engine *engine = Engine::forCaller();
        Document *document = engine ? engine->find(handle) : nullptr;
        // The same refused value covers a call from the wrong thread, a call without a
        // QApplication and a handle that is not open.
        return document ? call(*document) : refused;
    } catch (...) {
        return refused;
    }
}

// Turns a setter's true or false into 1 or 0, the answer of every entry point that takes one
// integer value.
int32_t flagged(VpeHandle handle, bool (Document::*set)(int32_t), int32_t value) {
    return withDocument<int32_t>(handle, 0, [&](Document &d) { return (d.*set)(value) ? 1 : 0; });
}

} // namespace

extern "C" {

// Handles start at 1, so the 0 returned on refusal never names a document.
VPE_API VpeHandle vpe_ordinal_55(VpeWindow window, const char *title, int32_t flags) {
    try {
        Engine *engine = Engine::forCaller();
        return engine ? engine->open(window, title, flags) : 0;
    } catch (...) {
        return 0;
    }
}

// An unknown or already closed handle returns 0 and changes nothing.
VPE_API int32_t vpe_ordinal_57(VpeHandle doc) {
    try {
        Engine *engine = Engine::forCaller();
        return engine && engine->close(doc) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

VPE_API int32_t vpe_ordinal_58(VpeHandle doc, int32_t format) {
    return flagged(doc, &Document::setPaper, format);
}

VPE_API int32_t vpe_ordinal_63(VpeHandle doc, int32_t orientation) {
    return flagged(doc, &Document::setOrientation, orientation);
}

VPE_API int32_t vpe_ordinal_81(VpeHandle doc) {
    return withDocument<int32_t>(doc, 0, [](Document &d) { return d.setFramesOff() ? 1 : 0; });
}

// 0.0 is both the refusal returned here and placePicture's own refusal value, so the caller cannot
// tell the two apart.
VPE_API double vpe_ordinal_104(VpeHandle doc, double left, double top, double width, double height,
                               const char *file) {
    return withDocument<double>(doc, 0.0,
                                [&](Document &d) { return d.placePicture(left, top, width, height, file); });
}

VPE_API int32_t vpe_ordinal_132(VpeHandle doc, const char *file) {
    return withDocument<int32_t>(doc, 0, [&](Document &d) { return d.writePdf(file); });
}

// An unknown handle returns VPE_ERR_NO_DOCUMENT, not 0, because 0 is VPE_OK.
VPE_API int32_t vpe_ordinal_146(VpeHandle doc) {
    return withDocument<int32_t>(doc, VPE_ERR_NO_DOCUMENT, [](Document &d) { return d.lastError(); });
}

VPE_API int32_t vpe_ordinal_309(VpeHandle doc, int32_t unit) {
    return flagged(doc, &Document::setRulerUnit, unit);
}

VPE_API int32_t vpe_ordinal_315(VpeHandle doc, int32_t left, int32_t top, int32_t width, int32_t height,
                                int32_t flag) {
    return withDocument<int32_t>(
        doc, 0, [&](Document &d) { return d.setPlacement(left, top, width, height, flag) ? 1 : 0; });
}

// Showing needs the engine itself, which creates the window and connects it to the engine, so it
// does not go through withDocument.
VPE_API int32_t vpe_ordinal_317(VpeHandle doc) {
    try {
        Engine *engine = Engine::forCaller();
        return engine && engine->show(doc) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

VPE_API int32_t vpe_ordinal_322(VpeHandle doc, int32_t on) {
    return flagged(doc, &Document::setScrollerTracking, on);
}

// Like 322, only 0 or 1 is taken; any other value returns 0 and is recorded as VPE_ERR_VALUE.
VPE_API int32_t vpe_ordinal_385(VpeHandle doc, int32_t jumpTop) {
    return flagged(doc, &Document::setJumpTop, jumpTop);
}

} // extern "C"
