#pragma once

#include <cstddef>
#include <string_view>

// GBK is a double-byte encoding: a lead byte (0x81 to 0xFE) takes the byte after it as its trail,
// whatever that byte is, so walking a text byte by byte would take trail bytes for characters.

// Bytes of the character at pos: 2 for a lead byte with a byte after it, otherwise 1.
std::size_t GbkCharLength(std::string_view text, std::size_t pos);

// Compares character by character, folding the case of ASCII letters only (never of a trail byte).
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
