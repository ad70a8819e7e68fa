#pragma once

#include <mutex>
#include <utility>

// A function that a test puts in place of the real behaviour; empty while none is set. Set and
// read from any thread; the caller runs its copy outside the lock.
template <typename Function>
class TestSeam {
public:
    void Set(Function next) {
        std::lock_guard lock(mutex_);
        current_ = std::move(next);
    }

    Function Current() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

private:
    mutable std::mutex mutex_;
    Function current_;
};
