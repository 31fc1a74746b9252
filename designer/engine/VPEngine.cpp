/*
 * Loads the print-engine library with dlopen and resolves one symbol per entry number into a
 * table, at index number - FirstEntry, held in one function-local static. load must run before
 * entry, and release, which closes the library, belongs after every caller of an entry point is
 * gone.
 */
#include "VPEngine.h"

#include "runtime/application.h"

#include <array>
#include <cstdio>
#include <dlfcn.h>

namespace VPEngine {

namespace {

struct Binding {
    void *module = nullptr;
    bool loaded = false;
    std::array<EntryPoint, EntryCount> table{};
};

Binding &binding() {
    static Binding instance;
    return instance;
}

void reportMissingLibrary() {
    runtime::MessageRequest request;
    request.kind = runtime::MessageRequest::Kind::SystemBox;
    request.caption = QStringLiteral("VPE");
    request.text = QStringLiteral("Could not load VPE-DLL!");
    request.icon = QMessageBox::Critical;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    request.escapeButton = QMessageBox::Ok;
    if (auto *app = runtime::Application::instance())
        app->messages().ask(request);
}

} // namespace

const char *symbolName(int number, char (&buffer)[32]) {
    std::snprintf(buffer, sizeof buffer, VPE_ORDINAL_SYMBOL_PREFIX "%d", number);
    return buffer;
}

bool load() {
    Binding &b = binding();
    // Reset first, so a failed load leaves isLoaded false.
    b.loaded = false;
    b.module = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!b.module) {
        reportMissingLibrary();
        return false;
    }
    // A symbol that dlsym cannot find leaves a null slot, which entry then returns; loading still
    // counts as success.
    for (int number = FirstEntry; number <= LastEntry; ++number) {
        char name[32];
        b.table[number - FirstEntry] =
            reinterpret_cast<EntryPoint>(dlsym(b.module, symbolName(number, name)));
    }
    b.loaded = true;
    return true;
}

void release() {
    Binding &b = binding();
    if (b.loaded) {
        // Cleared before dlclose, so entry never hands out pointers into the closed library.
        b.table.fill(nullptr);
        dlclose(b.module);
        b.module = nullptr;
        b.loaded = false;
    }
}

bool isLoaded() {
    return binding().loaded;
}

EntryPoint entry(int number) {
    if (number < FirstEntry || number > LastEntry)
        return nullptr;
    return binding().table[number - FirstEntry];
}

} // namespace VPEngine
