#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A stored boolean as 0 or 1. Mode 2 tests the value (given and not 0); every other mode, and no
// mode, tests the text (given and exactly "真", byte for byte).
std::int32_t ParseBoolText(std::optional<std::string_view> text = std::nullopt,
                           std::optional<std::int32_t> value = std::nullopt, std::int32_t mode = 1);
