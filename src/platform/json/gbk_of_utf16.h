#pragma once

#include <cstdint>

// The GBK code of one UTF-16 unit: a byte below 0x100 (0x80 is the euro sign), a lead and
// trail byte pair above, 0 when GBK lacks the unit. Surrogates are always 0.
std::uint16_t GbkOfUtf16Unit(char16_t unit);
