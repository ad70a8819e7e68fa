#pragma once

#include "platform/json/gbk_of_utf16.h"

// RapidJSON encoding for GBK text. The reader runs with validation on so that every string
// character goes through Validate: a GBK pair is copied whole, so a trail byte 0x5C is never
// taken for a backslash. Bytes that form no GBK character become "?" instead of failing.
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

    template <typename InputStream, typename OutputStream>
    static bool Validate(InputStream& is, OutputStream& os) {
        const auto first = static_cast<unsigned char>(is.Take());
        if (first <= 0x80) {
            os.Put(static_cast<char>(first));
        } else if (first != 0xFF && IsTrail(static_cast<unsigned char>(is.Peek()))) {
            os.Put(static_cast<char>(first));
            os.Put(is.Take());
        } else {
            os.Put('?');
        }
        return true;
    }

    static bool IsTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }
};
