/*
 * Builds a TransferRequest from the sign-in request's arguments and sends it through
 * PerformTransfer. The result is reduced to a body and, when asked for, a cookie string. Header
 * lines come from ComHeaderFields and are rewritten into the line form libcurl takes.
 */
#include "platform/net/http_request_com.h"

#include "platform/net/com_header_block.h"
#include "platform/net/cookie_collection.h"
#include "platform/net/transfer.h"

Bytes HttpRequestCom(std::string_view url, int method, std::string_view headers,
                     std::string* cookiesOut, const HttpTimeouts& timeouts) {
    // Any method value other than 1 gives GET.
    const HttpMethod httpMethod = method == 1 ? HttpMethod::Post : HttpMethod::Get;
    TransferRequest request{.url = url,
                            .method = httpMethod,
                            .body = {},
                            .version = HttpVersion::Http11,
                            .headerLines = {},
                            .timeouts = timeouts};
    for (const HeaderField& field : ComHeaderFields(url, httpMethod, headers)) {
        // libcurl drops "Name:" with nothing behind it; "Name;" sends the empty value.
        request.headerLines.push_back(field.value.empty() ? field.name + ";"
                                                          : field.name + ": " + field.value);
    }
    TransferResult result = PerformTransfer(request);
    // An incomplete transfer clears the caller's cookie string rather than leaving it untouched.
    if (cookiesOut != nullptr) {
        *cookiesOut = result.complete ? CollectCookies(result.rawHeaders) : std::string();
    }
    return result.complete ? std::move(result.body) : Bytes();
}
