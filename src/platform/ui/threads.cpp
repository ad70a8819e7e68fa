#include "platform/ui/threads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/ui/gui_thread.h"
#include "platform/ui/test_seam.h"

namespace {

// Trivially destructible, so a worker may still count itself out while the process ends.
std::atomic<int> runningThreads{0};

// Never destroyed: a worker may still start a thread while the process ends.
TestSeam<ThreadHold>& Hold() {
    static TestSeam<ThreadHold>* const hold = std::make_unique<TestSeam<ThreadHold>>().release();
    return *hold;
}

}  // namespace

void SetThreadHold(ThreadHold next) {
    Hold().Set(std::move(next));
}

bool StartThread(Routine routine) {
    if (const ThreadHold keep = Hold().Current(); keep && keep(routine)) {
        return true;
    }
    // Counted before the thread exists, so a wait right after this call already sees it.
    runningThreads.fetch_add(1);
    try {
        std::thread([routine = std::move(routine)]() mutable {
            routine();
            // What the routine holds goes before the count says the work is done.
            routine = nullptr;
            runningThreads.fetch_sub(1);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        runningThreads.fetch_sub(1);
        return false;
    }
}

int RunningThreads() {
    return runningThreads.load();
}

void Delay(int milliseconds) {
    if (OnGuiThread() && QCoreApplication::instance() != nullptr) {
        QEventLoop loop;
        QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}
