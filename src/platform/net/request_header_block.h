#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_method.h"

// The header lines HttpRequest adds, without line ends, in wire order: the caller's extra
// line, each default line the lines before it do not already name, then the Cookie line.
std::vector<std::string> RequestHeaderLines(HttpMethod method, std::string_view cookie,
                                            std::string_view extraHeaderLine);
