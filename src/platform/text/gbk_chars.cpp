/*
 * Walks GBK text one character at a time so that a trail byte is never read on its own. The
 * case-folding comparison takes its steps from that walk.
 */
#include "platform/text/gbk_chars.h"

namespace {

bool IsLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t GbkCharLength(std::string_view text, std::size_t pos) {
    // A lead byte at the very end has no trail, so it counts as one byte.
    const bool pair = IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size();
    return pair ? 2 : 1;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t pos = 0; pos < a.size();) {
        // Steps come from a only. The sizes are equal, so each pair in a is compared byte for byte
        // with the same two positions of b.
        const std::size_t length = GbkCharLength(a, pos);
        if (length == 2) {
            if (a.substr(pos, 2) != b.substr(pos, 2)) {
                return false;
            }
        } else if (FoldAscii(a[pos]) != FoldAscii(b[pos])) {
            return false;
        }
        pos += length;
    }
    return true;
}
