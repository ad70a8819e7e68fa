#pragma once

#include <string>
#include <string_view>

// A u8"..." literal as the bytes of a narrow string (narrow literals are GBK in this project).
inline std::string Utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}
