// Fuzz target of the stencil-file reader: every input either reads or fails with a bad number,
// never crashes, hangs or reads past its end; what it reads writes back to a file that reads the same,
// and the typeface name it sets is cut as the font keeps it.
#include "StencilFile.h"

#include "runtime/exceptions.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The name the font takes from a read name: a start of it, at most 31 units, shorter only to keep
// a two-unit character whole, and one that a stencil file keeps as it is.
void checkTypefaceCut(const StencilSettings &settings) {
    const QString current = QStringLiteral("Stencil Gothic");
    const QString &read = settings.typefaceName;
    const QString name = typefaceNameToApply(current, read);
    if (read.isEmpty()) {
        if (name != current)
            fail("an empty name changed the typeface");
        return;
    }
    const qsizetype limit = 31;
    if (!read.startsWith(name) || name.size() > limit || name.size() < std::min(read.size(), limit) - 1)
        fail("the typeface name is not cut at 31 characters");
    if (name.size() < std::min(read.size(), limit) && !read.at(name.size()).isHighSurrogate())
        fail("the typeface name lost a character it had room for");
    if (name.size() < read.size() && name.back().isHighSurrogate() && read.at(name.size()).isLowSurrogate())
        fail("the typeface name keeps half of a character");
    StencilSettings applied = settings;
    applied.typefaceName = name;
    if (StencilSettings::fromBytes(applied.toBytes()).typefaceName != name)
        fail("the cut typeface name does not read back from a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Not copied, so that a read past the end is caught by the address sanitizer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    StencilSettings settings;
    try {
        settings = StencilSettings::fromBytes(bytes);
    } catch (const runtime::EInOutError &e) {
        if (e.errorCode() == 106)
            return 0;
        std::fprintf(stderr, "unexpected error %d: %s\n", e.errorCode(), e.what());
        std::abort();
    }
    if (!(StencilSettings::fromBytes(settings.toBytes()) == settings))
        fail("written settings read back differently");
    checkTypefaceCut(settings);
    return 0;
}
