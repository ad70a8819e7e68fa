#pragma once

#include <cstddef>

// Limits of one request. Times are milliseconds (plain integers: <chrono> does not compile with
// the GBK execution character set).
struct HttpTimeouts {
    // Name resolution, TCP connect and TLS handshake together, for each connection made.
    long connectMs = 30'000;
    // No byte of the request body taken by the peer for this long.
    long sendMs = 30'000;
    // No byte of the answer (status line, header lines or body) for this long.
    long receiveMs = 30'000;
    // The whole exchange, redirects included, whatever arrives meanwhile: the sum of the phase
    // limits, where connectMs stands for two phases (name resolution and connecting).
    long totalMs = 2 * connectMs + sendMs + receiveMs;
    // An answer body above this many bytes fails the request.
    std::size_t maxBodyBytes = std::size_t{64} << 20;
};

inline constexpr HttpTimeouts kHttpRequestTimeouts{};
inline constexpr HttpTimeouts kHttpRequestComTimeouts{15'000, 15'000, 15'000};
// Image downloads: the time limits of the album requests, larger pictures.
inline constexpr HttpTimeouts kHttpReadFileTimeouts{.connectMs = 30'000,
                                                    .sendMs = 30'000,
                                                    .receiveMs = 30'000,
                                                    .maxBodyBytes = std::size_t{256} << 20};
