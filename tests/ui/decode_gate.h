#pragma once

#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "platform/text/bytes.h"
#include "platform/ui/image_box.h"
#include "platform/ui/image_box_decode.h"

// Watches the decodes of image boxes' pictures while it lives: counts them per picture and, once
// told to, holds every decode of one picture where it begins until released.
class DecodeGate {
public:
    DecodeGate() {
        SetImageDecodeWatcher(
            [shared = shared_](const Bytes& picture) { Watch(*shared, picture); });
    }
    ~DecodeGate() {
        Release();
        SetImageDecodeWatcher({});
    }
    DecodeGate(const DecodeGate&) = delete;
    DecodeGate& operator=(const DecodeGate&) = delete;

    void Hold(const Bytes& picture) {
        std::lock_guard lock(shared_->mutex);
        shared_->held = picture;
        shared_->holding = true;
    }

    void Release() {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->holding = false;
        }
        shared_->changed.notify_all();
    }

    // Decodes of the picture begun so far, held ones included.
    int Count(const Bytes& picture) const {
        std::lock_guard lock(shared_->mutex);
        const auto found = shared_->begun.find(picture);
        return found == shared_->begun.end() ? 0 : found->second;
    }

    // Waits until a decode of the held picture is being held; false when none comes within the
    // time, which only bounds a hang.
    bool WaitUntilHeld(std::chrono::milliseconds bound) {
        std::unique_lock lock(shared_->mutex);
        return shared_->changed.wait_for(lock, bound, [this] { return shared_->waiting > 0; });
    }

    // Waits until every decode asked for so far has ended (the decoding thread runs them in
    // order), without running the UI thread's events.
    static bool WaitForDecodesAskedSoFar(std::chrono::milliseconds bound) {
        auto reached = std::make_shared<std::promise<void>>();
        std::future<void> done = reached->get_future();
        QueueDecode([reached] { reached->set_value(); });
        return done.wait_for(bound) == std::future_status::ready;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<Bytes, int> begun;
        Bytes held;
        bool holding = false;
        int waiting = 0;
    };

    static void Watch(Shared& shared, const Bytes& picture) {
        std::unique_lock lock(shared.mutex);
        ++shared.begun[picture];
        if (!shared.holding || picture != shared.held) {
            return;
        }
        ++shared.waiting;
        shared.changed.notify_all();
        shared.changed.wait(lock, [&] { return !shared.holding; });
        --shared.waiting;
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};
