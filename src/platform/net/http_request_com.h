#pragma once

#include <string>
#include <string_view>

#include "platform/net/http_timeouts.h"
#include "platform/text/bytes.h"

// The sign-in and version-page request. method: 0 GET, 1 POST (an empty body). headers: extra
// lines separated by CR LF; the defaults (Accept, Referer, Accept-Language, User-Agent,
// Content-Type for POST) are added for the names it lacks. Result: the answer body exactly as
// received, whatever the status. cookiesOut, when given, receives the name=value items of the
// final answer's Set-Cookie lines joined by "; ". A failed request (no connection, time-out,
// certificate error, broken-off answer, the total time limit, a body larger than
// timeouts.maxBodyBytes) gives an empty body and empty cookies.
Bytes HttpRequestCom(std::string_view url, int method = 0, std::string_view headers = {},
                     std::string* cookiesOut = nullptr,
                     const HttpTimeouts& timeouts = kHttpRequestComTimeouts);
