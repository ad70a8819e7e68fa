#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A byte block of any content (image bytes, answer bodies, file contents).
using Bytes = std::vector<std::uint8_t>;

// The bytes up to the first zero byte, taken as text; answers are read this way.
std::string TextUpToZero(const Bytes& bytes);

Bytes BytesOf(std::string_view text);
