#pragma once

#include <cstdint>

// The GBK code of a BMP character, taken once from iconv's own table: 0 when GBK lacks it, a
// value below 0x100 for a single byte (0x80 is the euro sign), otherwise lead byte * 256 + trail.
std::uint16_t GbkCodeOf(char32_t bmpCharacter);
