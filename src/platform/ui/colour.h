#pragma once

#include <cstdint>

// Colours handed to the toolkit: 0xAARRGGBB.
using Argb = std::uint32_t;

// Turns a 0x00BBGGRR colour into ARGB with the given alpha: 0xFF0090 gives 0xFF9000FF.
constexpr Argb ArgbFromColour(std::uint32_t colour, std::uint8_t alpha = 255) {
    const std::uint32_t red = colour & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = (colour >> 16) & 0xFFu;
    return (std::uint32_t{alpha} << 24) | (red << 16) | (green << 8) | blue;
}
