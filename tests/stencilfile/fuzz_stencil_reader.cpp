// Fuzz target of the stencil-file reader: every input either reads or fails with a bad number,
// never crashes, hangs or reads past its end; what it reads writes back to a file that reads the same.
#include "StencilFile.h"

#include "runtime/exceptions.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
    if (!(StencilSettings::fromBytes(settings.toBytes()) == settings)) {
        std::fprintf(stderr, "written settings read back differently\n");
        std::abort();
    }
    return 0;
}
