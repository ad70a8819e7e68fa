#pragma once

#include <string>
#include <string_view>

#include "platform/net/http_method.h"
#include "platform/net/http_timeouts.h"

// An album-service request: "Connection: close" after Host (no connection outlives the call),
// the default header lines the extra line does not name, the Cookie line last when the cookie
// is not empty; the body is sent for POST only. Result: the body of the final answer up to its
// first zero byte, whatever the status; the part that arrived when reading breaks off (a stall,
// a close, the total time limit); empty when no answer came or the body is larger than
// timeouts.maxBodyBytes. Blocks, never throws.
std::string HttpRequest(std::string_view url, HttpMethod method, std::string_view body,
                        std::string_view cookie, std::string_view extraHeaderLine,
                        const HttpTimeouts& timeouts = kHttpRequestTimeouts);
