#pragma once

#include <functional>
#include <type_traits>

// Carries calls of other threads over to the UI thread. The caller queues the call under a
// std::mutex, wakes the UI thread through an eventfd and waits on a std::promise; it calls no Qt
// function itself. So every hand-over is ordered by primitives ThreadSanitizer sees (Qt's own
// futex-based locks and event queue are invisible to it).

void StartGuiDispatcher();
bool OnGuiThread();
// True once the process has started to exit: destructors then leave Qt alone.
bool ToolkitExiting();

void RunOnGuiVoid(const std::function<void()>& routine);
// Queues the routine for the UI thread and returns at once; for threads that must never wait for
// it. Runs it directly on the UI thread or when there is none.
void PostToGui(std::function<void()> routine);

template <typename F>
auto RunOnGui(F&& routine) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<Result>) {
        RunOnGuiVoid(std::function<void()>(routine));
    } else {
        Result result{};
        RunOnGuiVoid([&] { result = routine(); });
        return result;
    }
}
