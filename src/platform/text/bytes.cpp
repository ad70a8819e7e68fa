/*
 * Converts between byte blocks and text. A zero byte ends the text, as in a C string.
 */
#include "platform/text/bytes.h"

#include <algorithm>

std::string TextUpToZero(const Bytes& bytes) {
    // With no zero byte, end is bytes.end() and every byte is taken.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
