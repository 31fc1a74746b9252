#pragma once

#include "document.h"

#include <QPointer>

#include <map>
#include <memory>
#include <vector>

namespace vpe {

// The open documents of the process, by handle. Handles count up from 1 and are never reused, so
// a stale handle is refused rather than reaching a newer document.
class Engine {
public:
    // The engine, or nullptr when the call does not come from the thread of a QApplication.
    static Engine *forCaller();

    ~Engine();

    VpeHandle open(VpeWindow owner, const char *title, int32_t flags);
    Document *find(VpeHandle handle) const;
    bool close(VpeHandle handle);
    bool show(VpeHandle handle);

private:
    Engine() = default;
    static Engine &instance();
    static void closeAllAtExit();

    void windowClosedByUser(VpeHandle handle);
    void retire(PreviewWindow *window);
    void closeAll();

    std::map<VpeHandle, std::unique_ptr<Document>> documents_;
    std::vector<QPointer<PreviewWindow>> retired_;
    VpeHandle next_ = 1;
    bool postRoutineAdded_ = false;
};

} // namespace vpe
