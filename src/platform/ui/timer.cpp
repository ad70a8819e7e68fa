/*
 * Drives a QTimer that is created on the first Start and is only touched on the UI thread; every
 * method sends its work there through RunOnGui. The timeout handler holds only a weak pointer to
 * the shared state, so a tick after the Timer is gone does nothing.
 */
#include "platform/ui/timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "platform/ui/gui_thread.h"

struct Timer::Impl {
    QPointer<QTimer> timer;
    Routine tick;
    int id = 0;
};

namespace {

int nextTimerId = 0;  // UI thread only

}  // namespace

Timer::Timer() : impl_(std::make_shared<Impl>()) {}

Timer::~Timer() {
    if (ToolkitExiting()) {
        return;
    }
    RunOnGui([this] { delete impl_->timer.data(); });
}

void Timer::Start(int intervalMs, Routine tick) {
    if (intervalMs <= 0) {
        Stop();
        return;
    }
    RunOnGui([&] {
        if (!impl_->timer) {
            // Owned by the application object; the timer object deletes it earlier.
            impl_->timer = new QTimer(QCoreApplication::instance());
            std::weak_ptr<Impl> weak = impl_;
            QObject::connect(impl_->timer, &QTimer::timeout, [weak] {
                if (const std::shared_ptr<Impl> impl = weak.lock()) {
                    // Copied first, so the routine stays alive even if it replaces tick by calling
                    // Start.
                    const Routine routine = impl->tick;  // may restart or stop the timer
                    if (routine) {
                        routine();
                    }
                }
            });
        }
        impl_->tick = std::move(tick);
        // Each Start gives a new id counting up from 1, so a running timer reads non-zero.
        impl_->id = ++nextTimerId;
        impl_->timer->start(intervalMs);
    });
}

void Timer::Stop() {
    RunOnGui([this] {
        if (impl_->timer) {
            impl_->timer->stop();
        }
        impl_->id = 0;
    });
}

int Timer::Id() const {
    return RunOnGui([this] { return impl_->id; });
}
