/*
 * Decodes one UTF-8 sequence at a time by the well-formed byte ranges. An invalid sequence reports
 * the length of its maximal invalid subpart, so a caller can write one substitute for it and carry
 * on from the next byte. AppendUtf8 goes the other way.
 */
#include "platform/text/utf8_decode.h"

Utf8Sequence DecodeUtf8Sequence(std::string_view text, std::size_t pos) {
    const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // pos must lie inside text; only the trailing bytes are bounds-checked.
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        return {1, true, lead};
    }
    int trailing = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        // The first trail's range excludes overlong forms and surrogates. After E0 it must be A0
        // to BF, and after ED it must be 80 to 9F, which keeps the value out of D800 to DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        // After F0 the first trail must be at least 90 to exclude overlong forms, and after F4 at
        // most 8F to stay at or below U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Continuation bytes 80 to BF and leads F5 to FF never start a sequence, so each is one
        // invalid byte.
        return {1, false, 0};
    }
    std::size_t length = 1;
    for (int i = 0; i < trailing; ++i) {
        if (pos + length >= text.size()) {
            // A cut-off sequence spans the bytes taken so far. For example, E4 B8 at the end of
            // the text is one invalid subpart of length 2.
            return {length, false, 0};
        }
        const unsigned char byte = byteAt(pos + length);
        if (byte < low || byte > high) {
            // The offending byte is not counted. For example, E4 41 gives length 1, and 41 is then
            // decoded on its own.
            return {length, false, 0};
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
        ++length;
        // Only the first trail has a narrowed range; later trails accept any continuation byte.
        low = 0x80;
        high = 0xBF;
    }
    return {length, true, codePoint};
}

// Chooses the form by value range alone. For example, U+4E2D gives E4 B8 AD.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
