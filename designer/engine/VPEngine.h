#pragma once

#include "printengine/vpe_ordinals.h"

// The print-engine binding: loads the engine library once at start-up and binds its entry
// points by number into a table. Process-wide, like the library it holds.
namespace VPEngine {

constexpr int FirstEntry = VPE_ORDINAL_FIRST;
constexpr int LastEntry = VPE_ORDINAL_LAST;
constexpr int EntryCount = LastEntry - FirstEntry + 1;

// The library's file name, found by the standard search (the program's run path holds $ORIGIN).
inline constexpr const char *LibraryName = VPE_LIBRARY_NAME;

using EntryPoint = void (*)();

// The exported symbol that stands for entry point `number`.
const char *symbolName(int number, char (&buffer)[32]);

// Loads the library and binds every entry point; shows "Could not load VPE-DLL!" when it cannot
// be loaded. Returns whether it was loaded.
bool load();

// Releases the library, when it was loaded. Runs after the main window is destroyed.
void release();

bool isLoaded();

// The bound entry point, or null when the library is not loaded or lacks that number.
EntryPoint entry(int number);

} // namespace VPEngine
