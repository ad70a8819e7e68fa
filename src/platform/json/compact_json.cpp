/*
 * Serialises a rapidjson value as compact JSON whose strings are GBK bytes, and estimates that
 * text's length ahead of time. AppendCompactJson recurses through arrays and objects, writes
 * non-finite doubles as "null" and lets AppendLiteralText take a value first. Strings go through
 * AppendQuoted, which copies runs of unescaped bytes in one piece, finds their ends with
 * PlainAsciiEnd (16 bytes at a time where SSE2 is built in), and escapes only quotes, backslashes
 * and control bytes.
 */
#include "platform/json/compact_json.h"

#include <cmath>

#include <rapidjson/document.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/json/gbk_json_encoding.h"
#include "platform/json/json_literal_text.h"

namespace {

// The escape of a byte that JSON does not allow as itself in a string, or null.
const char* EscapeOf(unsigned char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        default:
            return nullptr;
    }
}

bool IsPlainAscii(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// The first byte from p on that is not printable ASCII written as itself, or end.
const char* PlainAsciiEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; end - p >= 16; p += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A byte c is at most 0x1F exactly when the unsigned min(c, 0x1F) equals c, which catches
        // the control bytes.
        const __m128i stop =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, quote), _mm_cmpeq_epi8(c, backslash)),
                         _mm_cmpeq_epi8(_mm_min_epu8(c, lastControl), c));
        // The sign bit marks the bytes from 0x80 up.
        const int stops = _mm_movemask_epi8(stop) | _mm_movemask_epi8(c);
        if (stops != 0) {
            // The lowest set bit marks the first stopping byte: for the bytes ab" the quote's bit
            // 2 is set, so p + 2 is returned.
            return p + __builtin_ctz(static_cast<unsigned>(stops));
        }
    }
#endif
    // Finishes the last fewer than 16 bytes, or the whole text when SSE2 is not built in.
    while (p < end && IsPlainAscii(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

void AppendQuoted(std::string& out, const char* text, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char* const end = text + size;
    out += '"';
    const char* pending = text;  // bytes from here on are appended in one piece
    for (const char* p = PlainAsciiEnd(text, end); p < end; p = PlainAsciiEnd(p, end)) {
        const auto c = static_cast<unsigned char>(*p);
        // Bytes from 0x80 up stay in the pending run and are copied unchanged; 0x80, 0xFF or a
        // lead byte at the very end advances by one.
        if (c >= 0x80) {
            // A GBK pair is copied whole: its trail byte may be 0x5C, which is no backslash
            // here.
            p += c >= 0x81 && c <= 0xFE && end - p > 1 ? 2 : 1;
            continue;
        }
        out.append(pending, p);
        pending = p + 1;
        if (const char* escape = EscapeOf(c)) {
            out += escape;
        } else {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        ++p;
    }
    out.append(pending, end);
    out += '"';
}

}  // namespace

void AppendCompactJson(std::string& out, const JsonValue& value) {
    if (value.IsDouble() && !std::isfinite(value.GetDouble())) {
        out += "null";  // as JSON.stringify writes it: JSON has no infinity
        return;
    }
    if (AppendLiteralText(out, value)) {
        return;
    }
    switch (value.GetType()) {
        case rapidjson::kNullType:
            out += "null";
            break;
        case rapidjson::kStringType:
            AppendQuoted(out, value.GetString(), value.GetStringLength());
            break;
        case rapidjson::kArrayType:
            out += '[';
            AppendCommaJoined(out, value.GetArray(), [&out](const JsonValue& element) {
                AppendCompactJson(out, element);
            });
            out += ']';
            break;
        case rapidjson::kObjectType:
            out += '{';
            AppendCommaJoined(out, value.GetObject(), [&out](const auto& member) {
                AppendQuoted(out, member.name.GetString(), member.name.GetStringLength());
                out += ':';
                AppendCompactJson(out, member.value);
            });
            out += '}';
            break;
        default:
            break;
    }
}

// Counts bytes as written without escapes, each number as 1. An array of n elements adds n + 1 for
// two brackets and n - 1 commas, so [1,2] gives 3 + 1 + 1 = 5; each object member adds its name
// plus 4 for two quotes, the colon and one separator, so {"a":1} gives 1 + 1 + 4 + 1 = 7.
std::size_t CompactJsonSizeEstimate(const JsonValue& value) {
    switch (value.GetType()) {
        case rapidjson::kStringType:
            return value.GetStringLength() + 2;
        case rapidjson::kArrayType: {
            std::size_t size = value.Empty() ? 2 : 1 + value.Size();
            for (const JsonValue& element : value.GetArray()) {
                size += CompactJsonSizeEstimate(element);
            }
            return size;
        }
        case rapidjson::kObjectType: {
            std::size_t size = value.ObjectEmpty() ? 2 : 1;
            for (const auto& member : value.GetObject()) {
                size += member.name.GetStringLength() + 4 + CompactJsonSizeEstimate(member.value);
            }
            return size;
        }
        case rapidjson::kNumberType:
            return 1;
        case rapidjson::kFalseType:
            return 5;
        default:  // null, true
            return 4;
    }
}
