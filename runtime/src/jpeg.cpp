#include "runtime/jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace runtime {

namespace {

// libjpeg reports errors through a callback that must not return; it jumps back to the decoder.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info) {
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are libjpeg's word for corrupt data it would paper over with grey: treat them as errors.
void onMessage(j_common_ptr info, int level) {
    if (level < 0)
        onError(info);
}

// Everything the jump may skip lives outside the function that calls setjmp.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    QImage image;

    Decoder() {
        info.err = jpeg_std_error(&err.base);
        err.base.error_exit = onError;
        err.base.emit_message = onMessage;
        jpeg_create_decompress(&info);
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // Returns an empty string on success, else the reason.
    QString run(QByteArrayView data) {
        if (setjmp(err.jump)) {
            image = QImage();
            return QString::fromLocal8Bit(err.message);
        }
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&info, TRUE);
        if (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
            info.jpeg_color_space != JCS_RGB)
            return QStringLiteral("Unsupported JPEG colour space");
        if (qint64(info.image_width) * info.image_height > maxJpegPixels)
            return QStringLiteral("JPEG image too large");
        // Qt's RGB32 is B, G, R, X in memory on little-endian machines.
        info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        jpeg_start_decompress(&info);
        image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
        if (image.isNull()) {
            jpeg_abort_decompress(&info);
            return QStringLiteral("Out of memory for the JPEG image");
        }
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = image.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return {};
    }
};

} // namespace

QImage decodeJpeg(QByteArrayView data, QString *error) {
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("Empty JPEG data");
        return {};
    }
    Decoder decoder;
    const QString reason = decoder.run(data);
    if (error)
        *error = reason;
    return reason.isEmpty() ? decoder.image : QImage();
}

} // namespace runtime
