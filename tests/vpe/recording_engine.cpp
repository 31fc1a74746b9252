// A print engine that records every call, loaded by the tests in the real engine's place.
#include "printengine/vpe_ordinals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <type_traits>

namespace {

// State shared by every export and control below; each ordinal appends a line to calls, and the
// tests read and steer it through the recorder_ functions.
struct Recorder {
    // One entry per engine call in call order, the ordinal first and then its arguments, e.g. "63
    // 2".
    QStringList calls;
    // The next handle an open hands out. recorder_reset leaves it unchanged, so handles keep
    // rising across tests (0x1000, 0x1001, ...).
    std::intptr_t nextDocument = 0x1000;
    // Only ordinal 55 consults this; ordinal 56 always hands out a new handle.
    std::intptr_t openResult = -1; // -1: hand out a new handle
    std::int32_t closeResult = 1;
    // The window argument of the last open, kept as an integer and cast back to a QObject by
    // recorder_post.
    std::intptr_t window = 0;
    // Owns the bytes that recorder_calls returns, so its pointer stays valid until the next
    // recorder_calls.
    QByteArray joined;
    QByteArray placedPicture;
};

// A function-local static, built on first use and kept for as long as the library stays loaded.
Recorder &recorder() {
    static Recorder instance;
    return instance;
}

void record(const QString &call) {
    recorder().calls << call;
}

// Fixed notation with one decimal, so 1.0 becomes "1.0" and -2147483549.0 becomes "-2147483549.0"
// rather than an exponent form.
QString real(double value) {
    return QString::number(value, 'f', 1);
}

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

// Records the title and the flags in hex (0x20311 gives "0x20311") and keeps the window. It then
// returns the handle set by recorder_set_open_result, or else the next one; after an open that
// returned 0x1000, the next returns 0x1001.
EXPORT std::intptr_t vpe_ordinal_55(std::intptr_t window, const char *title, std::int32_t flags) {
    Recorder &r = recorder();
    record(QStringLiteral("55 %1 0x%2").arg(QString::fromUtf8(title)).arg(flags, 0, 16));
    r.window = window;
    if (r.openResult != -1)
        return r.openResult;
    return r.nextDocument++;
}
// Like ordinal 55, but always hands out a fresh handle, ignoring openResult.
EXPORT std::intptr_t vpe_ordinal_56(std::intptr_t window, const char *swapFile, const char *title,
                                    std::int32_t flags) {
    record(QStringLiteral("56 %1 %2 0x%3")
               .arg(QString::fromUtf8(swapFile), QString::fromUtf8(title))
               .arg(flags, 0, 16));
    recorder().window = window;
    return recorder().nextDocument++;
}
// Returns closeResult, which is 1 unless recorder_set_close_result changed it.
EXPORT std::int32_t vpe_ordinal_57(std::intptr_t) {
    record(QStringLiteral("57"));
    return recorder().closeResult;
}
// Returns 7 for any handle.
EXPORT std::int32_t vpe_ordinal_146(std::intptr_t) {
    record(QStringLiteral("146"));
    return 7;
}
EXPORT std::int32_t vpe_ordinal_81(std::intptr_t) {
    record(QStringLiteral("81"));
    return 0;
}
EXPORT std::int32_t vpe_ordinal_317(std::intptr_t) {
    record(QStringLiteral("317"));
    return 0;
}

// Defines one export for each ordinal that takes a single int. #n turns the ordinal into text, so
// INT_ENTRY(63) called with 2 records "63 2".
#define INT_ENTRY(n)                                                                                         \
    EXPORT std::int32_t vpe_ordinal_##n(std::intptr_t, std::int32_t value) {                                 \
        record(QStringLiteral(#n " %1").arg(value));                                                         \
        return 0;                                                                                            \
    }
INT_ENTRY(58)
INT_ENTRY(63)
INT_ENTRY(297)
INT_ENTRY(298)
INT_ENTRY(299)
INT_ENTRY(302)
INT_ENTRY(304)
INT_ENTRY(309)
INT_ENTRY(322)
INT_ENTRY(385)

EXPORT std::int32_t vpe_ordinal_59(std::intptr_t, double value) {
    // Default double formatting, so 21.59 is recorded as "21.59".
    record(QStringLiteral("59 %1").arg(value));
    return 0;
}
EXPORT std::int32_t vpe_ordinal_60(std::intptr_t, double value) {
    record(QStringLiteral("60 %1").arg(value));
    return 0;
}
EXPORT double vpe_ordinal_104(std::intptr_t, double left, double top, double right, double bottom,
                              const char *file) {
    record(QStringLiteral("104 %1 %2 %3 %4 %5")
               .arg(real(left), real(top), real(right), real(bottom), QString::fromUtf8(file)));
    // Read at once, as the real engine does: the caller may rewrite the file right after.
    QFile picture(QString::fromUtf8(file));
    // A file that cannot be opened leaves an empty byte array, which recorder_placed_picture then
    // reports with size 0.
    recorder().placedPicture = picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
    return 0.0;
}
EXPORT std::int32_t vpe_ordinal_315(std::intptr_t, std::int32_t a, std::int32_t b, std::int32_t c,
                                    std::int32_t d, std::int32_t e) {
    record(QStringLiteral("315 %1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(d).arg(e));
    return 0;
}
EXPORT std::int32_t vpe_ordinal_132(std::intptr_t, const char *file) {
    record(QStringLiteral("132 %1").arg(QString::fromUtf8(file)));
    return 1;
}

// The signatures the binding calls are the ones the engine's header gives.
static_assert(std::is_same_v<decltype(&vpe_ordinal_55), VpeOpenDocFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_56), VpeOpenDocFileFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_57), VpeCloseDocFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_58), VpeSetPageFormatFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_59), VpeSetPageWidthFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_60), VpeSetPageHeightFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_63), VpeSetOrientationFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_81), VpePictureFrameOffFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_104), VpePictureFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_132), VpeWriteDocFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_146), VpeLastErrorFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_297), VpeEnablePrintSetupDialogFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_298), VpeSetGridModeFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_299), VpeSetGridVisibleFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_302), VpeEnableHelpRoutingFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_304), VpeSetPaperViewFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_309), VpeSetRulersMeasureFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_315), VpeSetPreviewPositionFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_317), VpePreviewFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_322), VpeSetPageScrollerTrackingFn>);
static_assert(std::is_same_v<decltype(&vpe_ordinal_385), VpeSetPreviewCtrlFn>);

// The tests' controls.
EXPORT const char *recorder_calls() {
    // Joins the calls with newlines; with no calls the result is an empty string.
    Recorder &r = recorder();
    r.joined = r.calls.join(u'\n').toUtf8();
    return r.joined.constData();
}
// The bytes of the picture file as the last placement found them.
EXPORT const char *recorder_placed_picture(std::int32_t *size) {
    *size = std::int32_t(recorder().placedPicture.size());
    // size must point to writable storage; the returned pointer stays good until the next
    // placement or reset.
    return recorder().placedPicture.constData();
}
// Leaves nextDocument and window as they are.
EXPORT void recorder_reset() {
    Recorder &r = recorder();
    r.calls.clear();
    r.placedPicture.clear();
    r.openResult = -1;
    r.closeResult = 1;
}
EXPORT void recorder_set_open_result(std::intptr_t result) {
    recorder().openResult = result;
}
EXPORT void recorder_set_close_result(std::int32_t result) {
    recorder().closeResult = result;
}
// Posts a notification to the window given at the last open, as the engine does.
EXPORT void recorder_post(std::int32_t message) {
    // The window is the value last passed to 55 or 56, and the event type is QEvent::User plus
    // message. The event is queued, so it reaches the window only once the event loop runs.
    auto *window = reinterpret_cast<QObject *>(recorder().window);
    QCoreApplication::postEvent(window, new QEvent(QEvent::Type(QEvent::User + message)));
}
