/*
 * Sends one HTTP/1.1 request with RequestHeaderLines' headers and returns the answer body as text
 * up to its first zero byte.
 */
#include "platform/net/http_request.h"

#include "platform/net/request_header_block.h"
#include "platform/net/transfer.h"

std::string HttpRequest(std::string_view url, HttpMethod method, std::string_view body,
                        std::string_view cookie, std::string_view extraHeaderLine,
                        const HttpTimeouts& timeouts) {
    TransferRequest request{.url = url,
                            .method = method,
                            .body = method == HttpMethod::Post ? body : std::string_view(),
                            .version = HttpVersion::Http11,
                            .headerLines = RequestHeaderLines(method, cookie, extraHeaderLine),
                            .announceClose = true,
                            .timeouts = timeouts};
    return TextUpToZero(PerformTransfer(request).body);
}
