#pragma once

// Limits of one request, per phase, in milliseconds. A stalled peer ends the request after the
// phase's limit; the whole exchange has no limit, so a slow but steady answer is read to its end.
// (Plain integers: <chrono> does not compile with the GBK execution character set.)
struct HttpTimeouts {
    // Name resolution, TCP connect and TLS handshake together, for each connection made.
    long connectMs = 30'000;
    // No byte of the request body taken by the peer for this long.
    long sendMs = 30'000;
    // No byte of the answer (status line, header lines or body) for this long.
    long receiveMs = 30'000;
};

inline constexpr HttpTimeouts kHttpRequestTimeouts{};
inline constexpr HttpTimeouts kHttpRequestComTimeouts{15'000, 15'000, 15'000};
// Image downloads: the same limits as the album requests.
inline constexpr HttpTimeouts kHttpReadFileTimeouts{};
