#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

// Runs a call that a pipe (or an endless device) could hold for good. The call fails the test
// when it has not ended within a bound that only catches a hang; it is then let go by opening the
// pipes from the other side, and by calling release over and over when one is given (for a hang
// that no pipe lets go of: a child process to end), so that the test can end. True when the call
// ended by itself.
inline bool EndsWithoutHanging(const std::function<void()>& call,
                               const std::vector<std::filesystem::path>& pipes = {},
                               const std::function<void()>& release = {}) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        call();
        done = true;
    });
    for (int waited = 0; !done && waited < 60'000; waited += 10) {
        usleep(10'000);
    }
    const bool ended = done;
    if (!ended) {
        ADD_FAILURE() << "the call waits for good";
    }
    // A reader held open lets a writer stuck in open() go on and write into the pipe's buffer; a
    // writer opened and closed again lets a stuck reader go on and read the end.
    std::vector<int> readers;
    for (const std::filesystem::path& pipe : pipes) {
        readers.push_back(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    }
    while (!done) {
        if (release) {
            release();
        }
        for (const std::filesystem::path& pipe : pipes) {
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                close(writer);
            }
        }
        usleep(10'000);
    }
    worker.join();
    for (const int reader : readers) {
        if (reader >= 0) {
            close(reader);
        }
    }
    return ended;
}
