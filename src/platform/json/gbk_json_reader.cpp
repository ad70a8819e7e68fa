/*
 * Parses GBK JSON text by recursive descent and hands each value to the document as RapidJSON
 * handler calls (StartObject, Key, String, EndArray and the like) from inside Populate. One Reader
 * moves a single pointer forward over the text and relies on the zero byte at text[size] to stop
 * its scans. The end is compared only after the top value and trailing white space are read.
 * Strings are decoded into the bytes they came from, behind the read position, and passed to the
 * document without a copy; numbers become unsigned or signed 64-bit integers or doubles.
 */
#include "platform/json/gbk_json_reader.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/json/gbk_plain_scan.h"
#include "platform/json/json_number_read.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The four hex digits at text, or -1; stops at the first non-digit, so never reads past
// the terminating zero byte.
long ReadHex4(const char* text) {
    long value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return -1;
        }
        value = value << 4 | digit;
    }
    return value;
}

bool IsHighSurrogate(long unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(long unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes decoded characters behind the read position; an escape never decodes longer than
// it is written.
struct InPlaceOutput {
    char* at;
    void Put(char c) { *at++ = c; }
};

class Reader {
public:
    Reader(char* text, std::size_t size, JsonDocument& document)
        : p_(text), end_(text + size), document_(document) {}

    // Succeeds only when one value and white space cover all size bytes: for "1 2" p_ stops on the
    // 2, and a zero byte inside the text stops the scan short of end_.
    bool ReadDocument() {
        SkipSpace();
        if (!ReadValue(0)) {
            return false;
        }
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t') {
            ++p_;
        }
    }

    // depth counts the containers around the value, and a container is read at one more. So a
    // top-level array is depth 1, and the 513th nested level fails.
    bool ReadValue(unsigned depth) {
        switch (*p_) {
            case '{':
                return ReadObject(depth + 1);
            case '[':
                return ReadArray(depth + 1);
            case '"': {
                std::string_view string;
                return ReadString(string) &&
                       document_.String(string.data(),
                                        static_cast<rapidjson::SizeType>(string.size()), false);
            }
            case 't':
                return ReadWord("true") && document_.Bool(true);
            case 'f':
                return ReadWord("false") && document_.Bool(false);
            case 'n':
                return ReadWord("null") && document_.Null();
            // Anything else goes to ReadNumber, including the terminating zero of an empty text;
            // ReadNumber rejects what starts with neither '-' nor a digit.
            default:
                return ReadNumber();
        }
    }

    // Compares byte by byte, so a mismatch at the terminating zero stops it.
    bool ReadWord(std::string_view word) {
        for (const char c : word) {
            if (*p_ != c) {
                return false;
            }
            ++p_;
        }
        return true;
    }

    bool ReadObject(unsigned depth) {
        if (depth > kMaxJsonDepth || !document_.StartObject()) {
            return false;
        }
        ++p_;
        SkipSpace();
        // EndObject is given this count to gather the members handed over, so it must grow once
        // per key and value pair.
        rapidjson::SizeType count = 0;
        if (*p_ == '}') {
            ++p_;
            return document_.EndObject(0);
        }
        for (;;) {
            std::string_view name;
            if (*p_ != '"' || !ReadString(name) ||
                !document_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), false)) {
                return false;
            }
            SkipSpace();
            if (*p_ != ':') {
                return false;
            }
            ++p_;
            SkipSpace();
            if (!ReadValue(depth)) {
                return false;
            }
            ++count;
            SkipSpace();
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
            } else if (*p_ == '}') {
                ++p_;
                return document_.EndObject(count);
            } else {
                return false;
            }
        }
    }

    bool ReadArray(unsigned depth) {
        if (depth > kMaxJsonDepth || !document_.StartArray()) {
            return false;
        }
        ++p_;
        SkipSpace();
        rapidjson::SizeType count = 0;
        if (*p_ == ']') {
            ++p_;
            return document_.EndArray(0);
        }
        for (;;) {
            if (!ReadValue(depth)) {
                return false;
            }
            ++count;
            SkipSpace();
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
            } else if (*p_ == ']') {
                ++p_;
                return document_.EndArray(count);
            } else {
                return false;
            }
        }
    }

    // p_ is on the opening quote. Decodes the string in place, ends it with a zero byte and
    // leaves p_ behind the closing quote.
    bool ReadString(std::string_view& string) {
        char* const start = ++p_;
        char* in = start;
        InPlaceOutput out{start};
        for (;;) {
            // run marks where plain bytes start; SkipPlainGbk moves in over them, whole GBK pairs
            // included, to the first byte that needs a decision.
            char* const run = in;
            in += SkipPlainGbk(in) - in;
            if (out.at != run) {  // only once an escape has shortened the text
                // The bytes move left within the same buffer and the ranges may overlap, hence
                // memmove rather than memcpy.
                std::memmove(out.at, run, static_cast<std::size_t>(in - run));
            }
            out.at += in - run;
            const auto c = static_cast<unsigned char>(*in);
            if (c == '"') {
                const auto length = static_cast<std::size_t>(out.at - start);
                if (length > std::numeric_limits<rapidjson::SizeType>::max()) {
                    return false;
                }
                // out.at is at or before the closing quote, so the zero byte written next lands on
                // no byte still to be read; p_ is taken from in.
                string = std::string_view(start, length);
                *out.at = '\0';
                p_ = in + 1;
                return true;
            }
            if (c == '\\') {
                if (!ReadEscape(in, out)) {
                    return false;
                }
            } else if (c > 0x80) {  // a lead byte without its trail byte, or 0xFF
                // One byte becomes one byte, which keeps output behind input; the scan resumes on
                // the next byte, which may be a quote or a backslash.
                out.Put('?');
                ++in;
            } else {  // a control character, the terminating zero included
                return false;
            }
        }
    }

    // in is on a backslash; moves it behind the escape.
    static bool ReadEscape(char*& in, InPlaceOutput& out) {
        char decoded = 0;
        switch (in[1]) {
            case '"':
                decoded = '"';
                break;
            case '\\':
                decoded = '\\';
                break;
            case '/':
                decoded = '/';
                break;
            case 'b':
                decoded = '\b';
                break;
            case 'f':
                decoded = '\f';
                break;
            case 'n':
                decoded = '\n';
                break;
            case 'r':
                decoded = '\r';
                break;
            case 't':
                decoded = '\t';
                break;
            case 'u':
                return ReadUnicodeEscape(in, out);
            default:
                return false;
        }
        out.Put(decoded);
        in += 2;
        return true;
    }

    static bool ReadUnicodeEscape(char*& in, InPlaceOutput& out) {
        const long unit = ReadHex4(in + 2);
        if (unit < 0) {
            return false;
        }
        in += 6;
        if (IsHighSurrogate(unit) && in[0] == '\\' && in[1] == 'u') {
            const long low = ReadHex4(in + 2);
            // Otherwise in stays right after the first escape, and the next pass of ReadString
            // reads the second escape by itself, failing there if it is malformed.
            if (IsLowSurrogate(low)) {
                in += 6;
                GbkJsonEncoding::Encode(
                    out, static_cast<unsigned>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                return true;
            }
        }
        // A lone surrogate is one unit GBK lacks.
        GbkJsonEncoding::Encode(out, static_cast<unsigned>(unit));
        return true;
    }

    // Checks JSON's number grammar while accumulating the integer part. A leading zero ends that
    // part, so "01" reads as 0 and the caller then fails on the 1.
    bool ReadNumber() {
        const char* const start = p_;
        const char* p = p_;
        if (*p == '-') {
            ++p;
        }
        std::uint64_t integer = 0;
        bool fits = true;
        if (*p == '0') {
            ++p;
        } else if (IsDigit(*p)) {
            for (; IsDigit(*p); ++p) {
                const auto digit = static_cast<unsigned>(*p - '0');
                // True just when integer * 10 + digit would pass 2^64 - 1. After
                // 1844674407370955161, the digit 5 still fits (giving the maximum) and 6 does not.
                // Scanning goes on so that the literal's end is still found.
                if (integer > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                    fits = false;
                }
                integer = integer * 10 + digit;
            }
        } else {
            return false;
        }
        bool integral = true;
        if (*p == '.') {
            integral = false;
            if (!IsDigit(*++p)) {
                return false;
            }
            while (IsDigit(*p)) {
                ++p;
            }
        }
        if (*p == 'e' || *p == 'E') {
            integral = false;
            ++p;
            if (*p == '+' || *p == '-') {
                ++p;
            }
            if (!IsDigit(*p)) {
                return false;
            }
            while (IsDigit(*p)) {
                ++p;
            }
        }
        // p_ moves past the literal before the document is called; the literal itself is only
        // read.
        p_ = const_cast<char*>(p);
        const bool negative = *start == '-';
        constexpr std::uint64_t kInt64MinMagnitude = std::uint64_t{1} << 63;
        if (integral && fits && !negative) {
            return document_.Uint64(integer);
        }
        // Negative magnitudes up to 2^63 fit int64, and ~integer + 1 negates in two's complement.
        // So "-5" gives -5, and "-9223372036854775808" gives the int64 minimum.
        if (integral && fits && integer <= kInt64MinMagnitude) {
            return document_.Int64(static_cast<std::int64_t>(~integer + 1));
        }
        // Fractions, exponents and integers beyond 64 bits go to ReadJsonDouble as the whole
        // literal, sign included.
        return document_.Double(
            ReadJsonDouble(std::string_view(start, static_cast<std::size_t>(p - start))));
    }

    char* p_;
    char* const end_;
    JsonDocument& document_;
};

}  // namespace

// Populate returns the document rather than a success flag, so the lambda records the reader's
// result in complete.
bool ReadGbkJson(char* text, std::size_t size, JsonDocument& document) {
    bool complete = false;
    auto generate = [&](JsonDocument& handler) {
        complete = Reader(text, size, handler).ReadDocument();
        return complete;
    };
    document.Populate(generate);
    return complete;
}
