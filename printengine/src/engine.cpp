#include "engine.h"

#include "preview_window.h"

#include <QApplication>
#include <QThread>

#include <algorithm>

namespace vpe {

Engine &Engine::instance() {
    // The library's one piece of process state: a C interface hands out handles, not objects.
    static Engine engine;
    return engine;
}

Engine *Engine::forCaller() {
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    return &instance();
}

Engine::~Engine() {
    // Reached when the library is unloaded or the process ends. Windows of ours must not outlive
    // our code; once the application object is gone there is nothing left to delete them with.
    if (postRoutineAdded_)
        qRemovePostRoutine(&Engine::closeAllAtExit);
    if (QCoreApplication::instance())
        closeAll();
}

void Engine::closeAllAtExit() {
    instance().closeAll();
}

void Engine::closeAll() {
    std::vector<PreviewWindow *> windows;
    for (auto &[handle, document] : documents_)
        if (document->window())
            windows.push_back(document->window());
    documents_.clear();
    for (const QPointer<PreviewWindow> &window : retired_)
        if (window)
            windows.push_back(window);
    retired_.clear();
    for (PreviewWindow *window : windows)
        delete window;
}

VpeHandle Engine::open(VpeWindow owner, const char *title, int32_t flags) {
    if (!postRoutineAdded_) {
        // Documents still open when the application object goes are closed while widgets still work.
        qAddPostRoutine(&Engine::closeAllAtExit);
        postRoutineAdded_ = true;
    }
    const VpeHandle handle = next_++;
    documents_.emplace(handle, std::make_unique<Document>(handle, reinterpret_cast<QObject *>(owner),
                                                          QString::fromLocal8Bit(title ? title : ""), flags));
    return handle;
}

Document *Engine::find(VpeHandle handle) const {
    const auto found = documents_.find(handle);
    return found == documents_.end() ? nullptr : found->second.get();
}

bool Engine::close(VpeHandle handle) {
    const auto found = documents_.find(handle);
    if (found == documents_.end())
        return false;
    retire(found->second->window());
    documents_.erase(found);
    return true;
}

bool Engine::show(VpeHandle handle) {
    Document *document = find(handle);
    if (!document)
        return false;
    PreviewWindow *window = document->window();
    if (!window) {
        // A top-level window without parent: the engine deletes it when the document goes.
        window = new PreviewWindow(document->page(), document->settings());
        QObject::connect(window, &PreviewWindow::closedByUser, window,
                         [this, handle] { windowClosedByUser(handle); });
        document->attachWindow(window);
    }
    window->showPage();
    return true;
}

void Engine::windowClosedByUser(VpeHandle handle) {
    const auto found = documents_.find(handle);
    if (found == documents_.end())
        return;
    const QPointer<QObject> owner = found->second->owner();
    retire(found->second->window());
    documents_.erase(found);
    if (owner)
        QCoreApplication::postEvent(owner, new VpeNotifyEvent(VPE_MSG_DESTROYWINDOW, handle));
}

void Engine::retire(PreviewWindow *window) {
    if (!window)
        return;
    QObject::disconnect(window, &PreviewWindow::closedByUser, nullptr, nullptr);
    window->hide();
    // Later, not now: this may run inside the window's own close event or its print dialog.
    window->deleteLater();
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(),
                                  [](const QPointer<PreviewWindow> &w) { return w.isNull(); }),
                   retired_.end());
    retired_.emplace_back(window);
}

} // namespace vpe
