#pragma once

namespace runtime {

// Keeps large freed blocks in the process's heap for the next allocation. The C library otherwise
// maps every block of more than a few megabytes anew and gives it back when it is freed, so that
// each layout of a long pattern text (every paint of the text box) faults its tens of megabytes in
// afresh, at a cost that outgrows the layout itself. Call it once, before the first window.
void keepLargeBlocks();

} // namespace runtime
