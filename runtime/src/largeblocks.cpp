#include "runtime/largeblocks.h"

#include <cstdlib> // defines __GLIBC__ with the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace runtime {

void keepLargeBlocks() {
#if defined(__GLIBC__)
    // Well above the layouts of the longest text a stencil file holds.
    constexpr int limit = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, limit);
    mallopt(M_TRIM_THRESHOLD, limit);
#endif
}

} // namespace runtime
