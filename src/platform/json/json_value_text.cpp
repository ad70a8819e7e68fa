/*
 * Turns a parsed value into the two texts the reader hands out. AppendValueText builds GetText's
 * form recursively, flattening arrays through AppendCommaJoined. ValueAsJsonText builds ToText's
 * form, re-reading a string as a JavaScript decimal number and printing it in JavaScript's number
 * form. Whatever AppendLiteralText takes is done first; the rest is chosen by type.
 */
#include "platform/json/json_value_text.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include <rapidjson/document.h>

#include "platform/json/compact_json.h"
#include "platform/json/gbk_json_encoding.h"
#include "platform/json/js_number_text.h"
#include "platform/json/json_literal_text.h"
#include "platform/json/json_number_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// JavaScript's decimal literal as Number() reads it: an optional sign, digits with an
// optional point (".5" and "5." included), an optional exponent. No white space, no
// "Infinity", no hexadecimal; a value beyond the double range does not read.
bool ReadDecimalNumber(std::string_view text, double& number) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        pos = 1;
    }
    // The sign is kept aside and from_chars reads from start, past it, because from_chars rejects
    // a leading "+". For "-2.5e3", start is 1, "2.5e3" reads as 2500, and the result is negated to
    // -2500.
    const std::size_t start = pos;
    const std::size_t intEnd = SkipDigits(text, pos);
    std::size_t end = intEnd;
    std::size_t digitCount = intEnd - pos;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        digitCount += fractionEnd - end - 1;
        end = fractionEnd;
    }
    // At least one digit is needed in the integer or fraction part: "." and "-" alone fail, while
    // ".5" and "5." pass.
    if (digitCount == 0) {
        return false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t expStart = end + 1;
        if (expStart < text.size() && (text[expStart] == '+' || text[expStart] == '-')) {
            ++expStart;
        }
        const std::size_t expEnd = SkipDigits(text, expStart);
        // An "e" without exponent digits, as in "1e" or "1e+", fails.
        if (expEnd == expStart) {
            return false;
        }
        end = expEnd;
    }
    // Any byte left over, such as the space in "1 ", fails.
    if (end != text.size()) {
        return false;
    }
    const auto [parsedEnd, error] =
        std::from_chars(text.data() + start, text.data() + end, number, std::chars_format::general);
    // A value beyond the double range makes from_chars report result_out_of_range, so it does not
    // read.
    if (error != std::errc{} || parsedEnd != text.data() + end) {
        return false;
    }
    if (negative) {
        number = -number;
    }
    return true;
}

}  // namespace

void AppendValueText(std::string& out, const JsonValue& value) {
    if (AppendLiteralText(out, value)) {
        return;
    }
    switch (value.GetType()) {
        case rapidjson::kStringType:
            out.append(value.GetString(), value.GetStringLength());
            break;
        case rapidjson::kObjectType:
            out += "[object Object]";
            break;
        case rapidjson::kArrayType:
            AppendCommaJoined(out, value.GetArray(),
                              [&out](const JsonValue& element) { AppendValueText(out, element); });
            break;
        case rapidjson::kNullType:  // gives nothing
        default:
            break;
    }
}

std::string ValueAsJsonText(const JsonValue& value) {
    std::string text;
    // Numbers go first and are written from the stored value, never through the compact JSON
    // writer.
    if (value.IsNumber()) {
        AppendJsonNumberText(text, value);  // also "Infinity", which compact JSON writes as null
        return text;
    }
    if (!value.IsString()) {
        // Only containers get room reserved ahead; a literal is a few bytes.
        if (value.IsArray() || value.IsObject()) {
            text.reserve(CompactJsonSizeEstimate(value));
        }
        AppendCompactJson(text, value);
        return text;
    }
    const std::string_view string(value.GetString(), value.GetStringLength());
    double number = 0;
    // An empty string gives the empty text rather than "null", so this check must come before the
    // number read.
    if (string.empty()) {
        return text;
    }
    // A string that is not a whole decimal literal, such as "abc" or " 1", gives "null".
    if (!ReadDecimalNumber(string, number)) {
        return "null";
    }
    AppendJsNumberText(text, number);
    return text;
}
