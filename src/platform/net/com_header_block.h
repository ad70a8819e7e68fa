#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_method.h"

struct HeaderField {
    std::string name;
    std::string value;

    bool operator==(const HeaderField&) const = default;
};

// The request headers of HttpRequestCom, in wire order: the caller's block (lines separated by
// CR LF) with the default lines appended that it does not name, lines without ":" dropped,
// names capitalised word by word, names and values trimmed, "Connection: keep-alive" left out.
std::vector<HeaderField> ComHeaderFields(std::string_view url, HttpMethod method,
                                         std::string_view block);
