/*
 * Gathers the items of an answer's Set-Cookie lines into one Cookie-style text, trimming ASCII and
 * full-width spaces from each item.
 */
#include "platform/net/cookie_collection.h"

namespace {

// Header bytes arrive as sent; a full-width space may be GBK (A1 A1) or UTF-8 (E3 80 80).
constexpr std::string_view kSpaces[] = {" ", "\xA1\xA1", "\xE3\x80\x80"};

std::string_view TrimSpaces(std::string_view text) {
    bool trimmed = true;
    // The loop repeats until no space of any kind is left at either end, so mixed runs of the
    // three kinds are all removed.
    while (trimmed) {
        trimmed = false;
        for (std::string_view space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

}  // namespace

std::string CollectCookies(std::string_view rawHeaders) {
    constexpr std::string_view kName = "Set-Cookie";
    std::string cookies;
    bool first = true;
    std::string_view rest = rawHeaders;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const std::size_t separator = line.find(": ");
        // The name must match exactly, case included, and be followed by ": "; "set-cookie: a=1"
        // is skipped.
        if (separator == std::string_view::npos || line.substr(0, separator) != kName) {
            continue;
        }
        // Skipping kName.size() + 1 bytes passes the name and the colon, leaving the space for
        // TrimSpaces. Only the part before the first ";" is kept: "Set-Cookie: a=1; Path=/" gives
        // "a=1".
        std::string_view item = line.substr(kName.size() + 1);
        item = item.substr(0, item.find(';'));
        if (!first) {
            cookies += "; ";
        }
        cookies += TrimSpaces(item);
        first = false;
    }
    return cookies;
}
