/*
 * Builds HttpRequest's header lines in wire order. The caller's extra line comes first, then each
 * entry of kDefaultLines whose name test finds nothing in the lines added so far, then a Cookie
 * line.
 */
#include "platform/net/request_header_block.h"

#include "platform/net/header_text.h"

namespace {

struct DefaultLine {
    std::string_view nameTest;
    std::string_view line;
    // True for lines sent with POST alone.
    bool postOnly;
};

constexpr DefaultLine kDefaultLines[] = {
    {"User-Agent: ",
     "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)", false},
    {"Accept: ", "Accept: text/html, application/xhtml+xml, */*", false},
    {"Accept-Encoding: ", "Accept-Encoding: gbk, GB2312", false},
    {"Accept-Language: ", "Accept-Language: zh-cn", false},
    {"Content-Type:", "Content-Type: application/x-www-form-urlencoded", true},
    {"Cache-Control: ", "Cache-Control: no-cache", false},
};

}  // namespace

std::vector<std::string> RequestHeaderLines(HttpMethod method, std::string_view cookie,
                                            std::string_view extraHeaderLine) {
    std::vector<std::string> lines;
    // The added lines joined by CR LF, which is the text the default name tests search; the Cookie
    // line never goes into it.
    std::string soFar;
    auto add = [&](std::string_view line) {
        lines.emplace_back(line);
        soFar.append(line).append("\r\n");
    };
    if (!extraHeaderLine.empty()) {
        add(extraHeaderLine);
    }
    for (const DefaultLine& entry : kDefaultLines) {
        if (entry.postOnly && method != HttpMethod::Post) {
            continue;
        }
        // A name in the extra line keeps out the default of that name; for example, an extra
        // "Accept: text/plain" keeps the built-in Accept line from being added.
        if (!ContainsIgnoringCase(soFar, entry.nameTest)) {
            add(entry.line);
        }
    }
    if (!cookie.empty()) {
        lines.push_back("Cookie: " + std::string(cookie));
    }
    return lines;
}
