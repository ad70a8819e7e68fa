/*
 * Builds HttpRequestCom's header fields from a caller's CR LF block. WithDefaultLines first
 * appends each default line whose name the block does not mention. ComHeaderFields then splits the
 * result into lines, trims both sides of each colon, capitalises the names and keeps the named
 * fields, leaving out "Connection: keep-alive".
 */
#include "platform/net/com_header_block.h"

#include "platform/net/header_text.h"

namespace {

std::string WithDefaultLines(std::string_view url, HttpMethod method, std::string_view block) {
    std::string text(block);
    auto appendUnlessNamed = [&](std::string_view nameWithColon, std::string_view line) {
        // The name with its colon is searched anywhere in the text, ignoring case, so a value that
        // holds "accept:" also suppresses that default.
        if (ContainsIgnoringCase(text, nameWithColon)) {
            return;
        }
        // No separator is added before the first line, so an empty block yields the defaults
        // alone.
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    };
    appendUnlessNamed("Accept:", "Accept: */*");
    appendUnlessNamed("Referer:", "Referer: " + std::string(url));
    appendUnlessNamed("Accept-Language:", "Accept-Language: zh-cn");
    appendUnlessNamed("User-Agent:",
                      "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    if (method == HttpMethod::Post) {
        appendUnlessNamed("Content-Type:", "Content-Type: application/x-www-form-urlencoded");
    }
    return text;
}

// Upper-case first letter of every hyphen-separated word; the other letters stay as given.
std::string CapitalisedName(std::string_view name) {
    std::string result(name);
    bool wordStart = true;
    for (char& c : result) {
        // For example, "content-type" becomes "Content-Type", and "x-FOO" becomes "X-FOO".
        if (wordStart && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        wordStart = c == '-';
    }
    return result;
}

}  // namespace

std::vector<HeaderField> ComHeaderFields(std::string_view url, HttpMethod method,
                                         std::string_view block) {
    const std::string text = WithDefaultLines(url, method, block);
    std::vector<HeaderField> fields;
    std::string_view rest = text;
    while (true) {
        // A last line without CR LF runs to the end. A trailing CR LF leaves an empty last line,
        // which has no colon and is skipped.
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            HeaderField field{CapitalisedName(TrimBlanks(line.substr(0, colon))),
                              std::string(TrimBlanks(line.substr(colon + 1)))};
            // A header needs a name; the keep-alive line is the transport's business.
            const bool keepAlive = field.name == "Connection" && field.value == "keep-alive";
            if (!field.name.empty() && !keepAlive) {
                fields.push_back(std::move(field));
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 2);
    }
    return fields;
}
