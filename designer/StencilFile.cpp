/*
 * Converts stencil settings to and from their thirteen-line text form and reads or writes them as
 * files. Both directions walk the same numberLines table of member pointers, so the eleven numbers
 * are read in exactly the order they are written. The typeface name and the text follow them.
 */
#include "StencilFile.h"

#include "runtime/savefile.h"
#include "runtime/text8.h"
#include "runtime/textfile.h"
#include "runtime/tfont.h"

#include <algorithm>
#include <array>

namespace {

// Lines 1 to 11: the sliders in the order 1, 2, 3, 4, 6, 7, 5, then the boxes 1, 2, 4, 3.
constexpr std::array<int StencilSettings::*, 11> numberLines = {
    &StencilSettings::letterSize,      &StencilSettings::blankWidth,       &StencilSettings::blankHeight,
    &StencilSettings::verticalOffset,  &StencilSettings::horizontalOffset, &StencilSettings::letterSpacing,
    &StencilSettings::cornerRoundness, &StencilSettings::multiline,        &StencilSettings::outlineLetters,
    &StencilSettings::blankOutline,    &StencilSettings::baseStrip,
};

StencilSettings readSettings(runtime::TextFileReader &reader) {
    StencilSettings settings;
    // skipLine is called after each value, so each value takes a line of its own.
    for (auto member : numberLines) {
        settings.*member = reader.readInteger();
        reader.skipLine();
    }
    settings.typefaceName = runtime::decodeText8(reader.readText());
    reader.skipLine();
    settings.text = runtime::decodeText8(reader.readText());
    reader.skipLine();
    return settings;
}

} // namespace

StencilSettings StencilSettings::fromBytes(const QByteArray &bytes) {
    auto reader = runtime::TextFileReader::fromBytes(bytes);
    // fromBytes and readStencilFile share readSettings, so bytes and files are read alike.
    return readSettings(reader);
}

QByteArray StencilSettings::toBytes() const {
    runtime::TextFileWriter writer;
    for (auto member : numberLines)
        writer.writeLine(this->*member);
    // Texts go through encodeText8, the counterpart of the decodeText8 used in readSettings.
    writer.writeLine(runtime::encodeText8(typefaceName));
    writer.writeLine(runtime::encodeText8(text));
    return writer.bytes();
}

StencilSettings readStencilFile(const QString &path) {
    auto reader = runtime::TextFileReader::openFile(path, maxStencilFileSize);
    const StencilSettings settings = readSettings(reader);
    reader.close();
    return settings;
}

void writeStencilFile(const QString &path, const StencilSettings &settings) {
    runtime::saveFileAtomically(path, settings.toBytes());
}

QString typefaceNameToApply(const QString &current, const QString &read) {
    return read.isEmpty() ? current : runtime::TFont::cutName(read);
}
