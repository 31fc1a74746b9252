/*
 * The print engine's entry points, reached by number.
 *
 * The library libvpec3260.so exports one C function per entry-point number n, named
 * "vpe_ordinal_<n>" (decimal, no leading zeros): vpe_ordinal_55, vpe_ordinal_104, ...
 * A binding composes the name from the number and looks it up with dlsym(); a number the
 * library does not serve has no symbol, so its lookup fails and the binding's entry stays empty.
 * Numbers run from VPE_ORDINAL_FIRST to VPE_ORDINAL_LAST.
 *
 * Types: "integer" is int32_t, "real" is double, texts are zero-terminated 8-bit strings in the
 * locale's encoding (UTF-8), a document is a VpeHandle (0: no document), and the window given at
 * open is a VpeWindow: a QObject* (usually the caller's hidden QWidget) cast to an integer.
 *
 * Every call must be made on the thread of the caller's QApplication; calls from another thread,
 * or before a QApplication exists, are refused. Calls with a handle that is not open are refused
 * and change nothing. Setters return 1 when they took the value and 0 when they refused it; a caller
 * may ignore that.
 *
 * Notifications: when the user closes a document's preview window, the engine frees the document
 * and posts a VpeNotifyEvent with the message VPE_MSG_DESTROYWINDOW to the window given at open
 * (when that object still exists). Its QEvent type is QEvent::User + message. Closing a document
 * with entry point 57 posts nothing.
 */
#ifndef PRINTENGINE_VPE_ORDINALS_H
#define PRINTENGINE_VPE_ORDINALS_H

#include <stdint.h>

#if defined(__GNUC__)
#define VPE_API __attribute__((visibility("default")))
#else
#define VPE_API
#endif

#define VPE_LIBRARY_NAME "libvpec3260.so"
#define VPE_ORDINAL_SYMBOL_PREFIX "vpe_ordinal_"
#define VPE_ORDINAL_SYMBOL(n) VPE_ORDINAL_SYMBOL_PREFIX #n
#define VPE_ORDINAL_FIRST 50
#define VPE_ORDINAL_LAST 451

typedef intptr_t VpeHandle;
typedef intptr_t VpeWindow;

/* Flag word bits of entry point 55 that change the preview window; other bits are accepted and
 * have no effect (there is no tool bar, and the document is always shown in a window of its own). */
#define VPE_NO_STATUSBAR 0x800
#define VPE_NO_RULERS 0x4000

/* Paper formats of entry point 58: the negated position in the caller's list of formats. */
#define VPE_PAPER_A4 (-1)
#define VPE_PAPER_LETTER (-2)

/* Orientation of entry point 63. */
#define VPE_PORTRAIT 1
#define VPE_LANDSCAPE 2

/* Ruler units of entry point 309. */
#define VPE_RULERS_CM 0
#define VPE_RULERS_INCH 1

/* The "no size" value of entry point 104's extents: the picture's own size, 96 pixels to the inch. */
#define VPE_NO_SIZE (-2147483549.0)

/* Codes returned by entry point 146: the outcome of the document's last call. */
#define VPE_OK 0
#define VPE_ERR_PICTURE 1     /* picture file missing or not a readable BMP */
#define VPE_ERR_FILE_WRITE 2  /* the document file could not be written */
#define VPE_ERR_VALUE 3       /* a value the call does not accept */
#define VPE_ERR_NO_DOCUMENT 4 /* the handle is not an open document */

#define VPE_MSG_DESTROYWINDOW 0x0D02

#ifdef __cplusplus
extern "C" {
#endif

/* 55: opens a document. Returns its handle, or 0 when the engine refuses (no QApplication, wrong
 * thread). The new document has one A4 portrait page, rulers in centimetres, framed pictures. */
typedef VpeHandle (*VpeOpenDocFn)(VpeWindow window, const char *title, int32_t flags);
VPE_API VpeHandle vpe_ordinal_55(VpeWindow window, const char *title, int32_t flags);

/* 57: closes a document and its preview window. Returns 1 when it was open and is closed now. */
typedef int32_t (*VpeCloseDocFn)(VpeHandle doc);
VPE_API int32_t vpe_ordinal_57(VpeHandle doc);

/* 58: paper format, VPE_PAPER_A4 or VPE_PAPER_LETTER. */
typedef int32_t (*VpeSetPageFormatFn)(VpeHandle doc, int32_t format);
VPE_API int32_t vpe_ordinal_58(VpeHandle doc, int32_t format);

/* 63: orientation, VPE_PORTRAIT or VPE_LANDSCAPE. */
typedef int32_t (*VpeSetOrientationFn)(VpeHandle doc, int32_t orientation);
VPE_API int32_t vpe_ordinal_63(VpeHandle doc, int32_t orientation);

/* 81: pictures placed from now on get no frame (by default a thin black line just outside them). */
typedef int32_t (*VpePictureFrameOffFn)(VpeHandle doc);
VPE_API int32_t vpe_ordinal_81(VpeHandle doc);

/* 104: places a BMP picture with its top-left corner at (left, top) centimetres from the page's
 * top-left corner, width x height centimetres large. VPE_NO_SIZE for both: the picture's own size
 * at 96 pixels to the inch (the file's own resolution is not used); for one: that one follows the
 * picture's aspect ratio. The file is read at once. Returns the picture's bottom edge in
 * centimetres, 0.0 when refused. */
typedef double (*VpePictureFn)(VpeHandle doc, double left, double top, double width, double height,
                               const char *file);
VPE_API double vpe_ordinal_104(VpeHandle doc, double left, double top, double width, double height,
                               const char *file);

/* 132: writes the document as a PDF file at real size. An existing file is replaced only once the
 * new one is complete; in a folder that takes no new files, where nothing can go beside it, a
 * writable file is overwritten in place instead: not emptied first, cut to its new length only
 * when all of it is written, and given its old bytes back when the write fails. Returns 1 when the
 * file was written; 0 when the call was refused or the file could not be created, opened or put in
 * place (nothing was written); minus the system's error number (-ENOSPC for a full disk) when
 * writing it failed. Either failure leaves an old file as it was (one written in place gets its
 * old bytes back), and 146 then tells VPE_ERR_FILE_WRITE (VPE_ERR_VALUE for a missing name). */
typedef int32_t (*VpeWriteDocFn)(VpeHandle doc, const char *file);
VPE_API int32_t vpe_ordinal_132(VpeHandle doc, const char *file);

/* 146: the outcome of the document's last call, one of the VPE_OK / VPE_ERR_ codes. */
typedef int32_t (*VpeLastErrorFn)(VpeHandle doc);
VPE_API int32_t vpe_ordinal_146(VpeHandle doc);

/* 309: ruler unit of the preview window, VPE_RULERS_CM or VPE_RULERS_INCH. */
typedef int32_t (*VpeSetRulersMeasureFn)(VpeHandle doc, int32_t unit);
VPE_API int32_t vpe_ordinal_309(VpeHandle doc, int32_t unit);

/* 315: the preview window's place: left and top of its frame on the screen, width and height of its
 * inside, in pixels. flag non-zero: keep the window inside the available area of its screen. Applies
 * at once when the window is on show. */
typedef int32_t (*VpeSetPreviewPositionFn)(VpeHandle doc, int32_t left, int32_t top, int32_t width,
                                           int32_t height, int32_t flag);
VPE_API int32_t vpe_ordinal_315(VpeHandle doc, int32_t left, int32_t top, int32_t width, int32_t height,
                                int32_t flag);

/* 317: shows the document in its preview window (titled with the document's title), from which the
 * user prints it; returns at once. Returns 1 when the window is on show. */
typedef int32_t (*VpePreviewFn)(VpeHandle doc);
VPE_API int32_t vpe_ordinal_317(VpeHandle doc);

/* 322: 1: the preview follows its scroll bars while they are dragged; 0: when they are released. */
typedef int32_t (*VpeSetPageScrollerTrackingFn)(VpeHandle doc, int32_t on);
VPE_API int32_t vpe_ordinal_322(VpeHandle doc, int32_t on);

/* 385: 1: the preview jumps to the top of the page when it shows it; 0: it keeps its scroll place. */
typedef int32_t (*VpeSetPreviewCtrlFn)(VpeHandle doc, int32_t jumpTop);
VPE_API int32_t vpe_ordinal_385(VpeHandle doc, int32_t jumpTop);

/* Entry points a binding may call that this engine does not serve (their lookup fails), with the
 * signatures a binding calls them by. */

/* 56: opens a document that keeps its pages in the given swap file. */
typedef VpeHandle (*VpeOpenDocFileFn)(VpeWindow window, const char *swapFile, const char *title,
                                      int32_t flags);
/* 59, 60: page width and height in centimetres, for a paper format of the caller's own. */
typedef int32_t (*VpeSetPageWidthFn)(VpeHandle doc, double width);
typedef int32_t (*VpeSetPageHeightFn)(VpeHandle doc, double height);
/* 297: 0: the preview window offers no print set-up dialog. */
typedef int32_t (*VpeEnablePrintSetupDialogFn)(VpeHandle doc, int32_t on);
/* 298: 0: the grid is drawn behind the page's contents. */
typedef int32_t (*VpeSetGridModeFn)(VpeHandle doc, int32_t mode);
/* 299: 1: the preview shows a grid. */
typedef int32_t (*VpeSetGridVisibleFn)(VpeHandle doc, int32_t on);
/* 302: 1: the preview window passes help requests on to the caller. */
typedef int32_t (*VpeEnableHelpRoutingFn)(VpeHandle doc, int32_t on);
/* 304: 0: the preview shows the page without its paper around it. */
typedef int32_t (*VpeSetPaperViewFn)(VpeHandle doc, int32_t on);

#ifdef __cplusplus
}

#include <QtCore/QEvent>

/* The notification posted to the window given at open. Check type() before casting. */
class VPE_API VpeNotifyEvent : public QEvent {
public:
    static constexpr QEvent::Type typeOf(int32_t message) { return QEvent::Type(QEvent::User + message); }

    VpeNotifyEvent(int32_t message, VpeHandle document)
        : QEvent(typeOf(message)), message_(message), document_(document) {}

    int32_t message() const { return message_; }
    VpeHandle document() const { return document_; }

private:
    int32_t message_;
    VpeHandle document_;
};
#endif

#endif
