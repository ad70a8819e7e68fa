#pragma once

#include <array>
#include <cstdint>

// GBK codes of the BMP characters, indexed by code point: 0 when GBK lacks the character, a value
// below 0x100 for a single byte (0x80 is the euro sign), otherwise lead byte * 256 + trail.
using GbkTable = std::array<std::uint16_t, 0x10000>;

// Taken from iconv's own table on first use, once per process; safe to call from any thread,
// and valid until the process ends.
const GbkTable& GbkCodes();
