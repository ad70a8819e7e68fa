#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/ui/handle.h"
#include "platform/ui/threads.h"

// Keeps the UI thread's events going until done() holds; false when the generous deadline
// passes first. Only bounds a hang: no test asserts how long anything takes.
inline bool WaitUntil(const std::function<bool()>& done, long deadlineMs = 60'000) {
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
        Delay(5);
    }
    return true;
}

// Runs the routine on a worker thread as the program starts its jobs (StartThread) and keeps the
// UI thread's events going until the routine has returned.
inline void RunOnWorker(const Routine& routine) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(StartThread([routine, done] {
        routine();
        done->store(true);
    }));
    ASSERT_TRUE(WaitUntil([&] { return done->load(); })) << "the worker did not return";
}
