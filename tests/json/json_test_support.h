#pragma once

#include <string>
#include <string_view>

#include "platform/json/json_object.h"

inline JsonObject ParsedJson(std::string_view gbkText) {
    JsonObject json;
    json.Parse(gbkText);
    return json;
}

// The service's answers are UTF-8; narrow literals here are GBK.
inline std::string Utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}
