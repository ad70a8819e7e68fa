#include "platform/net/http_read_file.h"

#include "platform/net/transfer.h"

Bytes HttpReadFile(std::string_view url, const HttpTimeouts& timeouts) {
    if (url.empty()) {
        return {};
    }
    TransferRequest request{
        .url = url,
        .method = HttpMethod::Get,
        .body = {},
        .version = HttpVersion::Http10,
        .headerLines = {"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)",
                        "Accept: */*"},
        .timeouts = timeouts};
    return PerformTransfer(request).body;
}
