/*
 * Holds one open document's state behind the entry points: a Page shared with its preview window,
 * the PreviewSettings for that window, the picture-frame flag and the last outcome code. Each
 * setter checks its input, changes the page or the settings, tells an attached preview window to
 * update and records its outcome through done, which entry point 146 reports. The window is held
 * through a QPointer, so once it is deleted the setters stop notifying it. placePicture reads the
 * BMP at once and turns centimetres into points for the page.
 */
#include "document.h"

#include "page_output.h"
#include "preview_window.h"

#include <QFile>
#include <QImageReader>

#include <cmath>

namespace vpe {

Document::Document(VpeHandle handle, QObject *owner, const QString &title, int32_t flags)
    : handle_(handle), owner_(owner) {
    settings_.title = title;
    // Only these two bits are looked at; every other flag bit is ignored.
    settings_.statusBar = !(flags & VPE_NO_STATUSBAR);
    settings_.rulers = !(flags & VPE_NO_RULERS);
}

// A success records VPE_OK whatever failure code is passed, and returning ok lets the setters end
// with return done(...).
bool Document::done(bool ok, int32_t failure) {
    lastError_ = ok ? VPE_OK : failure;
    return ok;
}

// Without a shown window the change is kept in settings_ and is picked up when a window is created
// from it.
void Document::settingsChanged() {
    if (window_)
        window_->apply(settings_);
}

void Document::pageChanged() {
    if (window_)
        window_->pageChanged();
}

// Any other value, such as -3, is refused with VPE_ERR_VALUE and leaves the page as it was.
bool Document::setPaper(int32_t format) {
    QPageSize size;
    switch (format) {
    case VPE_PAPER_A4:
        size = QPageSize(QPageSize::A4);
        break;
    case VPE_PAPER_LETTER:
        size = QPageSize(QPageSize::Letter);
        break;
    default:
        return done(false, VPE_ERR_VALUE);
    }
    page_->layout.setPageSize(size);
    pageChanged();
    return done(true, VPE_OK);
}

bool Document::setOrientation(int32_t orientation) {
    if (orientation != VPE_PORTRAIT && orientation != VPE_LANDSCAPE)
        return done(false, VPE_ERR_VALUE);
    page_->layout.setOrientation(orientation == VPE_LANDSCAPE ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    pageChanged();
    return done(true, VPE_OK);
}

bool Document::setRulerUnit(int32_t unit) {
    if (unit != VPE_RULERS_CM && unit != VPE_RULERS_INCH)
        return done(false, VPE_ERR_VALUE);
    settings_.rulerUnit = unit == VPE_RULERS_INCH ? RulerUnit::Inch : RulerUnit::Centimetre;
    settingsChanged();
    return done(true, VPE_OK);
}

// Only 0 and 1 are accepted; 2 is refused rather than read as true.
bool Document::setScrollerTracking(int32_t on) {
    if (on != 0 && on != 1)
        return done(false, VPE_ERR_VALUE);
    settings_.scrollerTracking = on;
    settingsChanged();
    return done(true, VPE_OK);
}

bool Document::setJumpTop(int32_t on) {
    if (on != 0 && on != 1)
        return done(false, VPE_ERR_VALUE);
    settings_.jumpTop = on;
    settingsChanged();
    return done(true, VPE_OK);
}

// Each picture keeps the frame flag it was placed with, so this affects only pictures placed
// afterwards.
bool Document::setFramesOff() {
    framePictures_ = false;
    return done(true, VPE_OK);
}

// Negative left or top values are accepted; only a width or height of zero or less is refused.
bool Document::setPlacement(int32_t left, int32_t top, int32_t width, int32_t height, int32_t flag) {
    if (width <= 0 || height <= 0)
        return done(false, VPE_ERR_VALUE);
    settings_.placement = QRect(left, top, width, height);
    settings_.keepOnScreen = flag != 0;
    settingsChanged();
    return done(true, VPE_OK);
}

double Document::placePicture(double left, double top, double width, double height, const char *file) {
    // An extent must be exactly VPE_NO_SIZE or a finite positive number; NaN, infinity and zero
    // are refused.
    const auto usableExtent = [](double extent) {
        return extent == VPE_NO_SIZE || (std::isfinite(extent) && extent > 0);
    };
    if (!file || !std::isfinite(left) || !std::isfinite(top) || !usableExtent(width) ||
        !usableExtent(height)) {
        done(false, VPE_ERR_VALUE);
        return 0.0;
    }
    // Read now: the caller rewrites its picture file for the next output while this one is on show.
    QImageReader reader(QFile::decodeName(file), "bmp");
    QImage image = reader.read();
    if (image.isNull()) {
        done(false, VPE_ERR_PICTURE);
        return 0.0;
    }
    // One colour format for every output: a 1-bit picture would otherwise go into a PDF as a stencil
    // mask in the pen's colour.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);

    // -1 marks an extent the picture must supply. For a 200 by 100 pixel picture given a height of
    // 5 cm and no width, w becomes h times 200/100, that is 10 cm.
    qreal w = width == VPE_NO_SIZE ? -1 : width * pointsPerCm;
    qreal h = height == VPE_NO_SIZE ? -1 : height * pointsPerCm;
    if (w < 0 && h < 0) {
        // The picture's own size: its pixels are screen pixels, whatever resolution the file claims.
        w = image.width() * pointsPerPicturePixel;
        h = image.height() * pointsPerPicturePixel;
    } else if (w < 0) {
        w = h * image.width() / image.height();
    } else if (h < 0) {
        h = w * image.height() / image.width();
    }
    const QRectF rect(left * pointsPerCm, top * pointsPerCm, w, h);
    page_->pictures.push_back({image, rect, framePictures_});
    pageChanged();
    done(true, VPE_OK);
    // The bottom edge is top plus height: a picture at 2 cm with a height of 5 cm returns 7.
    return rect.bottom() / pointsPerCm;
}

int32_t Document::writePdf(const char *file) {
    // A null or empty name is refused before any file is touched.
    if (!file || !*file) {
        done(false, VPE_ERR_VALUE);
        return 0;
    }
    const std::optional<runtime::WriteFailure> failure =
        vpe::writePdf(*page_, settings_.title, QFile::decodeName(file));
    // Only a failure in the write stage returns minus the error number; failures in the other
    // stages return 0.
    if (!done(!failure, VPE_ERR_FILE_WRITE))
        return failure->stage == runtime::WriteFailure::Stage::Write ? -failure->error : 0;
    return 1;
}

void Document::attachWindow(PreviewWindow *window) {
    window_ = window;
}

} // namespace vpe
