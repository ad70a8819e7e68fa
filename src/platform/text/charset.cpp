#include "platform/text/charset.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/text/gbk_table.h"
#include "platform/text/utf8_decode.h"

// Every narrow literal of the program must be GBK; this fails when -fexec-charset=GBK is missing.
static_assert(sizeof("真") == 3 && "真"[0] == '\xD5' && "真"[1] == '\xE6');

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// An iconv handle must not be used by two threads at once, so each thread keeps its own.
Converter& Utf8FromGbk() {
    thread_local Converter converter("UTF-8", "GBK");
    return converter;
}

Converter& Utf16FromGbk() {
    thread_local Converter converter(
        std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE", "GBK");
    return converter;
}

struct Replacement {
    std::size_t skip;  // input bytes it stands for
    std::string_view text;
};

// After a failure glibc converts a whole internal chunk again to find the failing input, which
// costs tens of microseconds however close the failure is. So the text goes in one bulk call,
// and only past a sequence it cannot convert in small windows that double while they convert.
constexpr std::size_t kWindowAfterFailure = 256;

// Converts with iconv; where it stops at input it cannot convert, onError says what to write
// and how much input that stands for, and conversion resumes after it.
template <typename OnError>
std::string Convert(Converter& converter, std::string_view in, std::size_t sizeHint,
                    OnError onError) {
    std::string out(sizeHint < 16 ? 16 : sizeHint, '\0');
    std::size_t used = 0;
    std::size_t pos = 0;
    std::size_t window = in.size();
    if (converter.valid()) {
        iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    }
    while (pos < in.size()) {
        if (converter.valid()) {
            const std::size_t length = std::min(window, in.size() - pos);
            const bool windowEndsEarly = pos + length < in.size();
            char* inPtr = const_cast<char*>(in.data() + pos);
            std::size_t inLeft = length;
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t result = iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            pos = static_cast<std::size_t>(inPtr - in.data());
            used = static_cast<std::size_t>(outPtr - out.data());
            if (result != static_cast<std::size_t>(-1)) {
                window = window < in.size() ? window * 2 : window;
                continue;
            }
            if (error == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
            if (error == EINVAL && windowEndsEarly) {
                continue;  // the window cut a character; the next one starts with it
            }
            window = kWindowAfterFailure;
        }
        const Replacement replacement = onError(in, pos);
        if (out.size() - used < replacement.text.size()) {
            out.resize(out.size() * 2 + replacement.text.size());
        }
        std::memcpy(out.data() + used, replacement.text.data(), replacement.text.size());
        used += replacement.text.size();
        pos += replacement.skip;
    }
    out.resize(used);
    return out;
}

constexpr std::string_view kQuestionMark = "?";

constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Bytes before the first one with its high bit set, in a word that has one.
std::size_t AsciiPrefix(std::uint64_t highBits) {
    const int zeros = std::endian::native == std::endian::little ? std::countr_zero(highBits)
                                                                 : std::countl_zero(highBits);
    return static_cast<std::size_t>(zeros / 8);
}

// Writes the GBK form of one BMP character, or "?" when GBK lacks it.
std::size_t PutGbk(char* out, std::uint16_t code) {
    if (code >= 0x100) {
        out[0] = static_cast<char>(code >> 8);
        out[1] = static_cast<char>(code & 0xFF);
        return 2;
    }
    out[0] = code == 0 ? '?' : static_cast<char>(code);
    return 1;
}

}  // namespace

// By hand rather than with iconv: iconv writes one "?" per character where the rule wants one per
// UTF-16 unit, re-converts a whole internal chunk after each failure, and even on clean text is
// slower than this loop with a table taken from iconv itself.
std::string Utf8ToGbk(std::string_view utf8) {
    const GbkTable& codes = GbkCodes();
    // The GBK form is never longer than the UTF-8 one, so one buffer of that size suffices.
    std::string out(utf8.size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    char* const dst = out.data();
    std::size_t pos = 0;
    std::size_t used = 0;
    while (pos < size) {
        // ASCII eight bytes at a time; used <= pos, so the whole word fits in the buffer.
        while (pos + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, in + pos, 8);
            std::memcpy(dst + used, &word, 8);
            if (const std::uint64_t high = word & kHighBits; high != 0) {
                const std::size_t ascii = AsciiPrefix(high);
                pos += ascii;
                used += ascii;
                break;
            }
            pos += 8;
            used += 8;
        }
        if (pos == size) {
            break;
        }
        const unsigned char lead = in[pos];
        if (lead < 0x80) {
            dst[used++] = static_cast<char>(lead);
            ++pos;
            continue;
        }
        // Most text outside ASCII here is three-byte sequences (CJK, full-width punctuation).
        if ((lead & 0xF0) == 0xE0 && pos + 2 < size && (in[pos + 1] & 0xC0) == 0x80 &&
            (in[pos + 2] & 0xC0) == 0x80) {
            const char32_t codePoint =
                (lead & 0x0Fu) << 12 | (in[pos + 1] & 0x3Fu) << 6 | (in[pos + 2] & 0x3Fu);
            // Overlong forms and surrogates are invalid; the full decoder splits them up.
            if (codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF)) {
                used += PutGbk(dst + used, codes[codePoint]);
                pos += 3;
                continue;
            }
        }
        const Utf8Sequence sequence = DecodeUtf8Sequence(utf8, pos);
        pos += sequence.length;
        if (!sequence.valid) {
            dst[used++] = '?';  // one per maximal invalid subpart
        } else if (sequence.codePoint > 0xFFFF) {
            dst[used++] = '?';  // two UTF-16 units, neither in GBK
            dst[used++] = '?';
        } else {
            used += PutGbk(dst + used, codes[sequence.codePoint]);
        }
    }
    out.resize(used);
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    if (gbk.empty()) {
        return {};
    }
    return Convert(
        Utf8FromGbk(), gbk, gbk.size() * 3 / 2 + 4, [](std::string_view in, std::size_t pos) {
            const auto byte = static_cast<unsigned char>(in[pos]);
            return byte < 0x80 ? Replacement{1, in.substr(pos, 1)} : Replacement{1, kQuestionMark};
        });
}

std::u16string GbkToUtf16(std::string_view gbk) {
    if (gbk.empty()) {
        return {};
    }
    static constexpr char16_t kUtf16QuestionMark[] = u"?";
    const std::string_view encodedMark(reinterpret_cast<const char*>(kUtf16QuestionMark), 2);
    const std::string units = Convert(Utf16FromGbk(), gbk, gbk.size() * 2 + 4,
                                      [encodedMark](std::string_view, std::size_t) {
                                          return Replacement{1, encodedMark};
                                      });
    std::u16string result(units.size() / 2, u'\0');
    std::memcpy(result.data(), units.data(), result.size() * 2);
    return result;
}

std::string Utf16ToGbk(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (high || low) {
            utf8 += '?';  // an unpaired surrogate is one unit GBK lacks
            continue;
        }
        AppendUtf8(utf8, unit);
    }
    return Utf8ToGbk(utf8);
}
