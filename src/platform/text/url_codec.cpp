#include "platform/text/url_codec.h"

#include "platform/text/charset.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// A byte that is no hexadecimal digit counts -2 and a byte past the end 0: the result of the
// original lookup, kept so that malformed escapes decode as they always did.
int HexValueAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    char c = text[pos];
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    const std::size_t found = kHexDigits.find(c);
    return found == std::string_view::npos ? -2 : static_cast<int>(found);
}

}  // namespace

std::string UrlEncode(std::string_view gbk) {
    std::string encoded;
    const std::string utf8 = GbkToUtf8(gbk);
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kHexDigits[byte >> 4];
        encoded += kHexDigits[byte & 0x0F];
    }
    return encoded;
}

std::string UrlDecode(std::string_view text, bool utf8) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] != '%') {
            decoded += text[pos];
            ++pos;
            continue;
        }
        const int value = 16 * HexValueAt(text, pos + 1) + HexValueAt(text, pos + 2);
        const auto byte = static_cast<unsigned char>(value & 0xFF);
        if (byte != 0) {
            decoded += static_cast<char>(byte);
        }
        pos += 3;
    }
    return utf8 ? Utf8ToGbk(decoded) : decoded;
}
