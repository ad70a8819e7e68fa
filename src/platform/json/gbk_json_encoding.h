#pragma once

#include "platform/json/gbk_of_utf16.h"

// RapidJSON encoding for GBK text: the document's character type, and how a \u escape and a
// trail byte read.
struct GbkJsonEncoding {
    using Ch = char;
    enum { supportUnicode = 1 };

    // A \u escape (a surrogate pair arrives joined): "?" per UTF-16 unit GBK lacks.
    template <typename OutputStream>
    static void Encode(OutputStream& os, unsigned codepoint) {
        if (codepoint > 0xFFFF) {
            os.Put('?');
            os.Put('?');
            return;
        }
        const std::uint16_t gbk = GbkOfUtf16Unit(static_cast<char16_t>(codepoint));
        if (gbk == 0 && codepoint != 0) {
            os.Put('?');
        } else if (gbk < 0x100) {
            os.Put(static_cast<char>(gbk));
        } else {
            os.Put(static_cast<char>(gbk >> 8));
            os.Put(static_cast<char>(gbk & 0xFF));
        }
    }

    static constexpr bool IsTrail(unsigned char byte) {
        return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
    }
};
