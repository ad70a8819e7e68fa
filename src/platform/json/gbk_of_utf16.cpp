#include "platform/json/gbk_of_utf16.h"

#include <atomic>
#include <string>

#include "platform/text/charset.h"

namespace {

// Per unit: 0 while not looked up, else the GBK code plus one, or kMissing. Looked up on
// first use, so a process pays only for the units its answers escape; a race between
// threads only repeats a lookup.
constexpr std::uint16_t kMissing = 0xFFFF;
std::atomic<std::uint16_t> gbkCodes[0x10000];

std::uint16_t LookUp(char16_t unit) {
    const std::string gbk = Utf16ToGbk(std::u16string_view(&unit, 1));
    const auto first = gbk.empty() ? 0u : static_cast<unsigned char>(gbk[0]);
    if (gbk.size() == 2 && first >= 0x81 && first <= 0xFE) {
        return static_cast<std::uint16_t>((first << 8 | static_cast<unsigned char>(gbk[1])) + 1);
    }
    if (gbk.size() == 1 && first != '?') {
        return static_cast<std::uint16_t>(first + 1);
    }
    return kMissing;
}

}  // namespace

std::uint16_t GbkOfUtf16Unit(char16_t unit) {
    if (unit < 0x80) {
        return unit;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return 0;
    }
    std::atomic<std::uint16_t>& slot = gbkCodes[unit];
    std::uint16_t stored = slot.load(std::memory_order_relaxed);
    if (stored == 0) {
        stored = LookUp(unit);
        slot.store(stored, std::memory_order_relaxed);
    }
    return stored == kMissing ? 0 : static_cast<std::uint16_t>(stored - 1);
}
