/*
 * Hands calls from worker threads to the Qt UI thread. A caller queues work under the shared mutex
 * and writes to an eventfd. A QSocketNotifier on the application object then runs Drain, which
 * runs queued calls until both queues are empty. RunOnGuiVoid waits on the task's promise, while
 * PostToGui returns at once. Until StartGuiDispatcher has run, every call runs on the calling
 * thread.
 */
#include "platform/ui/gui_thread.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>

namespace {

struct Task {
    // Points at the caller's function, which outlives the task because the caller waits on done.
    const std::function<void()>* routine;
    std::promise<void> done;
};

struct Queues {
    std::mutex mutex;
    std::deque<Task*> waiting;
    // Owned by the queue, since no caller waits for these.
    std::deque<std::function<void()>> posted;
};

// Never destroyed: a worker may still hand over a call while static destructors run.
Queues& Shared() {
    static Queues& queues = *std::make_unique<Queues>().release();
    return queues;
}
int wakeFd = -1;
std::atomic<bool> started{false};
std::atomic<bool> exiting{false};

void Drain() {
    std::uint64_t count = 0;
    // Reading empties the eventfd counter, and on the non-blocking fd the next read fails, ending
    // the loop; many wakes thus lead to one drain.
    while (read(wakeFd, &count, sizeof count) > 0) {
    }
    for (;;) {
        Task* task = nullptr;
        std::function<void()> routine;
        {
            Queues& queues = Shared();
            std::lock_guard lock(queues.mutex);
            // Posted calls go before waiting tasks whenever both queues hold work.
            if (!queues.posted.empty()) {
                routine = std::move(queues.posted.front());
                queues.posted.pop_front();
            } else if (!queues.waiting.empty()) {
                task = queues.waiting.front();
                queues.waiting.pop_front();
            } else {
                return;
            }
        }
        if (routine) {
            routine();
            continue;
        }
        try {
            (*task->routine)();
            task->done.set_value();
        } catch (...) {
            // The exception reaches the waiting thread through done.get(), not Qt's event loop.
            task->done.set_exception(std::current_exception());
        }
    }
}

// Lets the UI thread's notifier run Drain.
void WakeGuiThread() {
    const std::uint64_t one = 1;
    while (write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

}  // namespace

void StartGuiDispatcher() {
    // A second call opens no second eventfd or notifier.
    if (started) {
        return;
    }
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        std::abort();  // no way to reach the UI thread from a worker
    }
    // Owned by the application object (Qt parent ownership); lives on the UI thread.
    auto* notifier =
        new QSocketNotifier(wakeFd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, &Drain);
    std::atexit([] { exiting = true; });
    started = true;
}

bool ToolkitExiting() {
    return exiting || QCoreApplication::instance() == nullptr;
}

bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // With no application object, every thread counts as the UI thread.
    return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnGuiVoid(const std::function<void()>& routine) {
    // On the UI thread the call runs inline; waiting for itself would block it forever.
    if (!started || OnGuiThread()) {
        routine();
        return;
    }
    // The queue holds only this stack task's address, which stays valid because done.get() returns
    // only after Drain has set the promise.
    Task task{&routine, {}};
    std::future<void> done = task.done.get_future();
    {
        std::lock_guard lock(Shared().mutex);
        Shared().waiting.push_back(&task);
    }
    WakeGuiThread();
    done.get();
}

void PostToGui(std::function<void()> routine) {
    if (!started || OnGuiThread()) {
        routine();
        return;
    }
    {
        std::lock_guard lock(Shared().mutex);
        Shared().posted.push_back(std::move(routine));
    }
    WakeGuiThread();
}
