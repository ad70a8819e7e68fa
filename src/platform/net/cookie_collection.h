#pragma once

#include <string>
#include <string_view>

// The cookies an answer sets, from its raw header text (lines separated by CR LF): the
// name=value item of each "Set-Cookie" line, in line order, joined by "; ".
std::string CollectCookies(std::string_view rawHeaders);
