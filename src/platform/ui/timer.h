#pragma once

#include <memory>

#include "platform/ui/handle.h"

// A repeating timer of the UI thread; its routine runs there every interval until stopped.
// Needs no creation.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts (or restarts) the timer. An interval of 0 or less stops it, as Stop does.
    void Start(int intervalMs, Routine tick = {});
    void Stop();
    // Non-zero while the timer runs.
    int Id() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};
