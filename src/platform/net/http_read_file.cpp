/*
 * Downloads a file with one fixed HTTP/1.0 GET through PerformTransfer. It gives either the body
 * alone, or the body together with the status code and whether the transfer completed.
 */
#include "platform/net/http_read_file.h"

#include <charconv>

#include "platform/net/transfer.h"

namespace {

// "HTTP/1.1 404 Not Found": the three digits after the first space; 0 when there are none.
int StatusCode(std::string_view rawHeaders) {
    // For "HTTP/1.1 404 Not Found", the space is at 8 and "404" parses to 404. For "HTTP/1.1 2x",
    // "2x" leaves from_chars short of the end, so the result is 0.
    const std::size_t space = rawHeaders.find(' ');
    if (!rawHeaders.starts_with("HTTP/") || space == std::string_view::npos) {
        return 0;
    }
    const std::string_view digits = rawHeaders.substr(space + 1, 3);
    int status = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), status);
    return error == std::errc() && end == digits.data() + digits.size() ? status : 0;
}

TransferResult Download(std::string_view url, const HttpTimeouts& timeouts) {
    TransferRequest request{
        .url = url,
        .method = HttpMethod::Get,
        .body = {},
        .version = HttpVersion::Http10,
        .headerLines = {"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)",
                        "Accept: */*"},
        .announceClose = true,
        .timeouts = timeouts};
    return PerformTransfer(request);
}

}  // namespace

Bytes HttpReadFile(std::string_view url, const HttpTimeouts& timeouts) {
    // An empty address returns an empty result before any transfer is set up.
    if (url.empty()) {
        return {};
    }
    return Download(url, timeouts).body;
}

FileDownload HttpDownloadFile(std::string_view url, const HttpTimeouts& timeouts) {
    if (url.empty()) {
        return {};
    }
    TransferResult result = Download(url, timeouts);
    return {.body = std::move(result.body),
            .status = StatusCode(result.rawHeaders),
            .whole = result.complete};
}
