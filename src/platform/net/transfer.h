#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_method.h"
#include "platform/net/http_timeouts.h"
#include "platform/text/bytes.h"

enum class HttpVersion { Http10, Http11 };

struct TransferRequest {
    std::string_view url;
    HttpMethod method = HttpMethod::Get;
    std::string_view body;  // POST only
    HttpVersion version = HttpVersion::Http11;
    // Lines as libcurl takes them: "Name: value", or "Name;" for an empty value.
    std::vector<std::string> headerLines;
    // Say "Connection: close" right after Host. The connection ends with this exchange in any
    // case; without the line an HTTP/1.1 server keeps it open, and one that writes an answer's
    // head and body apart then holds the body back until our delayed acknowledgement.
    bool announceClose = false;
    HttpTimeouts timeouts;
};

struct TransferResult {
    // The exchange ran to its end without any error, within the time limits.
    bool complete = false;
    // Body bytes of the final answer, as far as they arrived; none when the answer was larger
    // than the limit.
    Bytes body;
    // Status line and header lines of the final answer, each ending with CR LF.
    std::string rawHeaders;
};

// One exchange on a connection of its own (handles come from a pool): direct connection, http and
// https only (also after a redirect), redirects followed, TLS verified, no line of libcurl's own
// beyond Host, Content-Length and connection handling.
TransferResult PerformTransfer(const TransferRequest& request);
