/*
 * Measures the stall limit from the last moment a byte moved, switching between the send and
 * receive limits.
 */
#include "platform/net/stall_watch.h"

#include <time.h>

#include <limits>

std::int64_t StallWatch::Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void StallWatch::ConnectionReady(std::int64_t now) {
    connected_ = true;
    sending_ = false;
    lastActivity_ = now;
    uploadSent_ = 0;
}

void StallWatch::UploadProgress(std::int64_t now, std::int64_t total, std::int64_t sent) {
    if (sent != uploadSent_) {
        uploadSent_ = sent;
        lastActivity_ = now;
    }
    // A GET reports total and sent as 0, so it is never sending and the receive limit applies.
    sending_ = sent < total;
}

std::int64_t StallWatch::MillisecondsLeft(std::int64_t now) const {
    if (!connected_) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // For example, last activity at 1000, receiveMs 15000 and now 10000 leave 6000 ms.
    return lastActivity_ + (sending_ ? timeouts_.sendMs : timeouts_.receiveMs) - now;
}
