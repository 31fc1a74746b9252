#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace runtime {

// Shows an exception that a handler raised in the application's error box; without a
// runtime::Application it passes the exception on.
void showHandlerError(const std::exception &error);

// Runs an event handler where the program calls it: an exception it raises is shown in the error
// box right here, so that none unwinds through Qt's event delivery, which is not built for it.
template <typename F, typename... Args> void runHandler(F &&handler, Args &&...args) {
    try {
        std::invoke(std::forward<F>(handler), std::forward<Args>(args)...);
    } catch (const std::exception &error) {
        showHandlerError(error);
    }
}

// The slot for a connection: the handler, with as many of the signal's arguments as it takes,
// run by runHandler.
template <typename F> auto handler(F f) {
    return [f = std::move(f)](auto &&...args) requires std::invocable<const F &, decltype(args)...> {
        runHandler(f, std::forward<decltype(args)>(args)...);
    };
}

} // namespace runtime
