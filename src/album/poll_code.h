#pragma once

#include <string>
#include <string_view>

// The long-poll answer (GBK text), e.g. "window.wx_errcode=405;window.wx_code='0a1b';".

// The text between "window.wx_errcode=" and ";window": "408" waiting, "404" scanned, "405"
// confirmed, "400" and "403" ended; empty when missing.
std::string PollCode(std::string_view pollText);

// The authorisation code of a confirmation: between "window.wx_code='" and "';".
std::string PollAuthCode(std::string_view pollText);
