#pragma once

#include <time.h>

#include <functional>

// Polls done() every 20 ms without running any event loop; false when the deadline passes
// first. Only bounds a hang: no test asserts how long anything takes.
inline bool WaitFor(const std::function<bool()>& done, long deadlineMs = 20'000) {
    auto nowMs = [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return now.tv_sec * 1000L + now.tv_nsec / 1'000'000L;
    };
    const long end = nowMs() + deadlineMs;
    while (!done()) {
        if (nowMs() > end) {
            return false;
        }
        const timespec pause{.tv_sec = 0, .tv_nsec = 20'000'000};
        nanosleep(&pause, nullptr);
    }
    return true;
}
