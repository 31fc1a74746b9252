#include "waveoutput.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace wave {

namespace {

// The module stays loaded to the end of the process: its objects may outlive any one component, and
// the sound server's client library it brings is not made to be unloaded.
NewOutput *moduleEntry() {
    static NewOutput *entry = [] {
        void *module = dlopen(OutputModule, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            qWarning("No sound: %s", dlerror());
            return static_cast<NewOutput *>(nullptr);
        }
        auto *found = reinterpret_cast<NewOutput *>(dlsym(module, NewOutputSymbol));
        if (!found)
            qWarning("No sound: %s has no %s", OutputModule, NewOutputSymbol);
        return found;
    }();
    return entry;
}

} // namespace

std::unique_ptr<Output> openOutput() {
    NewOutput *entry = moduleEntry();
    return std::unique_ptr<Output>(entry ? entry() : nullptr);
}

} // namespace wave
