#include "runtime/text8.h"

#include <QStringDecoder>

#include <array>

namespace runtime {

namespace {

// Windows-1252 for bytes 80 to 9F; the five bytes the code page leaves undefined map to the C1
// controls of the same number, as Windows' own conversion does. Every other byte is Latin-1.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        text.append(c >= 0x80 && c < 0xA0 ? QChar(cp1252High[c - 0x80]) : QChar(c));
    }
    return text;
}

} // namespace

QString decodeText8(const QByteArray &bytes) {
    // A leading byte-order mark is kept as a character: the text is taken as it stands.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    return text;
}

QByteArray encodeText8(const QString &text) {
    return text.toUtf8();
}

} // namespace runtime
