#pragma once

#include <cstdint>

#include "platform/net/http_timeouts.h"

// "No byte for N seconds" ends a request: the send limit while a request body is still going
// out, the receive limit otherwise. Connecting is not watched here (libcurl's connect time-out
// covers it), so the clock starts when a connection is ready for the request. Times are
// milliseconds of a monotonic clock.
class StallWatch {
public:
    explicit StallWatch(const HttpTimeouts& timeouts) : timeouts_(timeouts) {}

    static std::int64_t Now();

    void ConnectionOpening() { connected_ = false; }
    void ConnectionReady(std::int64_t now);
    // Any byte of the answer arrived.
    void Received(std::int64_t now) { lastActivity_ = now; }
    // Upload counters of the transfer.
    void UploadProgress(std::int64_t now, std::int64_t total, std::int64_t sent);

    bool Expired(std::int64_t now) const { return connected_ && MillisecondsLeft(now) <= 0; }
    // Until the current limit runs out; large while connecting.
    std::int64_t MillisecondsLeft(std::int64_t now) const;

private:
    HttpTimeouts timeouts_;
    bool connected_ = false;
    bool sending_ = false;
    std::int64_t lastActivity_ = 0;
    std::int64_t uploadSent_ = 0;
};
