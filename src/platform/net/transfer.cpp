#include "platform/net/transfer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/net/curl_handles.h"
#include "platform/net/stall_watch.h"
#include "platform/net/tls_trust.h"
#include "platform/net/tls_trust_setup.h"

namespace {

// Redirect chains longer than this end the request, as in common HTTP stacks.
constexpr long kMaxRedirects = 10;

struct TransferState {
    TransferState(CURL* handle, const HttpTimeouts& timeouts)
        : handle(handle), watch(timeouts), maxBodyBytes(timeouts.maxBodyBytes) {}

    CURL* handle;
    StallWatch watch;
    std::size_t maxBodyBytes;
    bool oversize = false;
    TransferResult result;
};

// A body above the limit ends the transfer: at once when the answer states such a length,
// otherwise when the bytes pass it. Memory is reserved from the stated length, never beyond
// the limit.
bool TakesBody(TransferState& s, std::size_t more) {
    if (s.result.body.empty()) {
        curl_off_t stated = -1;
        curl_easy_getinfo(s.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stated);
        if (stated > 0 && static_cast<std::uint64_t>(stated) > s.maxBodyBytes) {
            return false;
        }
        if (stated > 0) {
            s.result.body.reserve(static_cast<std::size_t>(stated));
        }
    }
    return more <= s.maxBodyBytes - s.result.body.size();
}

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* state) {
    auto& s = *static_cast<TransferState*>(state);
    const std::string_view line(data, size * count);
    s.watch.Received(StallWatch::Now());
    // Every answer of a redirect chain (and any interim answer) starts with its status line;
    // only the last answer counts.
    if (line.starts_with("HTTP/")) {
        s.result.rawHeaders.clear();
        s.result.body.clear();
    }
    s.result.rawHeaders += line;
    return line.size();
}

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* state) {
    auto& s = *static_cast<TransferState*>(state);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    s.watch.Received(StallWatch::Now());
    if (!TakesBody(s, size * count)) {
        s.oversize = true;
        return 0;
    }
    s.result.body.insert(s.result.body.end(), bytes, bytes + size * count);
    return size * count;
}

int OnProgress(void* state, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
    static_cast<TransferState*>(state)->watch.UploadProgress(StallWatch::Now(), uploadTotal,
                                                             uploadNow);
    return 0;
}

int OnSocketOpened(void* state, curl_socket_t, curlsocktype) {
    static_cast<TransferState*>(state)->watch.ConnectionOpening();
    return CURL_SOCKOPT_OK;
}

int OnConnectionReady(void* state, char*, char*, int, int) {
    static_cast<TransferState*>(state)->watch.ConnectionReady(StallWatch::Now());
    return CURL_PREREQFUNC_OK;
}

class Options {
public:
    explicit Options(CURL* handle) : handle_(handle) {}

    template <typename Value>
    Options& Set(CURLoption option, Value value) {
        ok_ = ok_ && curl_easy_setopt(handle_, option, value) == CURLE_OK;
        return *this;
    }
    bool ok() const { return ok_; }

private:
    CURL* handle_;
    bool ok_ = true;
};

bool SetUp(CURL* handle, const TransferRequest& request, TransferState& state,
           const CurlHeaderList& headers) {
    Options options(handle);
    options.Set(CURLOPT_URL, std::string(request.url).c_str());
    options.Set(CURLOPT_NOSIGNAL, 1L)
        .Set(CURLOPT_PROXY, "")
        .Set(CURLOPT_NOPROXY, "*")
        .Set(CURLOPT_PROTOCOLS_STR, "http,https")
        .Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https")
        .Set(CURLOPT_FOLLOWLOCATION, 1L)
        .Set(CURLOPT_MAXREDIRS, kMaxRedirects)
        .Set(CURLOPT_HTTP_VERSION, request.version == HttpVersion::Http10
                                       ? long{CURL_HTTP_VERSION_1_0}
                                       : long{CURL_HTTP_VERSION_1_1})
        .Set(CURLOPT_HTTPHEADER, headers.get())
        // Handles are reused, connections are not: each transfer opens its own and closes it.
        .Set(CURLOPT_FRESH_CONNECT, 1L)
        .Set(CURLOPT_FORBID_REUSE, 1L)
        .Set(CURLOPT_DNS_CACHE_TIMEOUT, 0L)
        .Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeouts.connectMs))
        .Set(CURLOPT_HEADERFUNCTION, &OnHeaderLine)
        .Set(CURLOPT_HEADERDATA, &state)
        .Set(CURLOPT_WRITEFUNCTION, &OnBodyBytes)
        .Set(CURLOPT_WRITEDATA, &state)
        .Set(CURLOPT_NOPROGRESS, 0L)
        .Set(CURLOPT_XFERINFOFUNCTION, &OnProgress)
        .Set(CURLOPT_XFERINFODATA, &state)
        .Set(CURLOPT_SOCKOPTFUNCTION, &OnSocketOpened)
        .Set(CURLOPT_SOCKOPTDATA, &state)
        .Set(CURLOPT_PREREQFUNCTION, &OnConnectionReady)
        .Set(CURLOPT_PREREQDATA, &state);
    if (request.method == HttpMethod::Post) {
        // Never a null pointer: with one, libcurl would read the body from a callback.
        const char* body = request.body.empty() ? "" : request.body.data();
        options.Set(CURLOPT_POST, 1L)
            .Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()))
            .Set(CURLOPT_POSTFIELDS, body);
    } else {
        options.Set(CURLOPT_HTTPGET, 1L);
    }
    return options.ok();
}

// Drives the transfer and wakes exactly when the stall limit or the total limit runs out
// (libcurl alone checks such limits only about once a second). True when it ended without any
// error.
bool Run(CURL* handle, CURLM* multi, const StallWatch& watch, std::int64_t deadline) {
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
        return false;
    }
    bool complete = false;
    int running = 1;
    while (curl_multi_perform(multi, &running) == CURLM_OK) {
        if (running == 0) {
            int queued = 0;
            const CURLMsg* message = curl_multi_info_read(multi, &queued);
            complete = message != nullptr && message->msg == CURLMSG_DONE &&
                       message->data.result == CURLE_OK;
            break;
        }
        const std::int64_t now = StallWatch::Now();
        if (watch.Expired(now) || now >= deadline) {
            break;
        }
        // libcurl shortens the wait itself for its own time-outs (connect).
        const std::int64_t wait = std::clamp<std::int64_t>(
            std::min(watch.MillisecondsLeft(now), deadline - now), 1, 1000);
        if (curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait), nullptr) != CURLM_OK) {
            break;
        }
    }
    curl_multi_remove_handle(multi, handle);
    return complete;
}

}  // namespace

TransferResult PerformTransfer(const TransferRequest& request) {
    const std::int64_t deadline = StallWatch::Now() + request.timeouts.totalMs;
    CurlLease lease;
    if (lease.easy() == nullptr) {
        return {};
    }
    CurlHeaderList headers;
    // libcurl writes its Host line first and the caller's lines after it, in order.
    if (request.announceClose && !headers.Append("Connection: close")) {
        return {};
    }
    for (const std::string& line : request.headerLines) {
        if (!headers.Append(line)) {
            return {};
        }
    }
    // Empty values keep libcurl from adding lines of its own (Accept: */*, Expect:
    // 100-continue, its form Content-Type); lines of the caller with these names win.
    for (const char* suppressed : {"Accept:", "Expect:", "Content-Type:"}) {
        if (!headers.Append(suppressed)) {
            return {};
        }
    }
    TransferState state(lease.easy(), request.timeouts);
    if (!SetUp(lease.easy(), request, state, headers) ||
        !SetUpTlsTrust(lease.easy(), std::string(extraCaFile))) {
        return {};
    }
    state.result.complete = Run(lease.easy(), lease.multi(), state.watch, deadline);
    if (state.oversize) {
        // Nothing of an answer too large to take: the memory goes at once.
        state.result.complete = false;
        Bytes().swap(state.result.body);
    }
    return std::move(state.result);
}
