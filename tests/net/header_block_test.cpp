/*
 * Checks two header builders. RequestHeaderLines returns the lines for a method, a cookie string
 * and one extra caller line. ComHeaderFields parses a CRLF-separated block into name/value fields
 * and adds defaults for an address and a method. In both, the caller's lines come first, and a
 * default is left out when its header name already appears in them. The named cases pin down what
 * counts as appearing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "header_lines.h"
#include "platform/net/com_header_block.h"
#include "platform/net/request_header_block.h"

namespace {

using Lines = std::vector<std::string>;

// The cookie string is passed as-is. extraLine is one full header line, or empty for none.
struct RequestBlockCase {
    const char* name;
    HttpMethod method;
    std::string cookie;
    std::string extraLine;
    Lines expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const RequestBlockCase& c, std::ostream* out) {
    *out << c.name;
}

class RequestHeaderLinesTest : public testing::TestWithParam<RequestBlockCase> {};

// Compares the whole ordered list, so a missing, extra or moved line fails.
TEST_P(RequestHeaderLinesTest, BuildsTheBlockInOrder) {
    const RequestBlockCase& c = GetParam();
    EXPECT_EQ(RequestHeaderLines(c.method, c.cookie, c.extraLine), c.expected);
}

// The defaults run kMsie9, kAccept, kEncoding, kLanguage, then kForm for POST only, then kNoCache.
// A non-empty cookie goes last as "Cookie: " plus the string unchanged, trailing "; " included.
// The extra line goes first and drops the default it names, matched without case anywhere in the
// line: User-Agent drops kMsie9 and X-Cache-Control drops kNoCache. On POST, content-type without
// a space still drops kForm. Accept-Language drops kLanguage but not kAccept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHeaderLinesTest,
    testing::Values(
        RequestBlockCase{"GetWithoutExtraOrCookie",
                         HttpMethod::Get,
                         "",
                         "",
                         {kMsie9, kAccept, kEncoding, kLanguage, kNoCache}},
        RequestBlockCase{"PostAddsFormTypeBeforeCacheControl",
                         HttpMethod::Post,
                         "",
                         "",
                         {kMsie9, kAccept, kEncoding, kLanguage, kForm, kNoCache}},
        RequestBlockCase{"ExtraUserAgentReplacesDefaultCookieLast",
                         HttpMethod::Get,
                         "a=1; token=x; ",
                         "User-Agent: Mobile",
                         {"User-Agent: Mobile", kAccept, kEncoding, kLanguage, kNoCache,
                          "Cookie: a=1; token=x; "}},
        RequestBlockCase{"NameTestIgnoresCase",
                         HttpMethod::Get,
                         "",
                         "ACCEPT: image/png",
                         {"ACCEPT: image/png", kMsie9, kEncoding, kLanguage, kNoCache}},
        RequestBlockCase{
            "ContentTypeTestNeedsNoSpace",
            HttpMethod::Post,
            "",
            "content-type:text/plain",
            {"content-type:text/plain", kMsie9, kAccept, kEncoding, kLanguage, kNoCache}},
        RequestBlockCase{
            "ContentTypeLineOnGetIsOnlyTheCallers",
            HttpMethod::Get,
            "",
            "Content-Type: text/plain",
            {"Content-Type: text/plain", kMsie9, kAccept, kEncoding, kLanguage, kNoCache}},
        RequestBlockCase{"NameFoundAnywhereInTheLine",
                         HttpMethod::Get,
                         "",
                         "X-Cache-Control: max-age=0",
                         {"X-Cache-Control: max-age=0", kMsie9, kAccept, kEncoding, kLanguage}},
        RequestBlockCase{"AcceptTestDoesNotMatchAcceptLanguage",
                         HttpMethod::Get,
                         "",
                         "Accept-Language: en",
                         {"Accept-Language: en", kMsie9, kAccept, kEncoding, kNoCache}}),
    [](const testing::TestParamInfo<RequestBlockCase>& info) { return info.param.name; });

// block is raw header text with CRLF between lines. expected is the exact ordered field list.
struct ComBlockCase {
    const char* name;
    HttpMethod method;
    std::string block;
    std::vector<HeaderField> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ComBlockCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kUrl = "https://qr.example.test/connect/qrconnect?appid=wx1&state=5";
// These defaults are expected when the block doesn't name them. For GET with no block, all four
// appear in this order.
const HeaderField kComAccept{"Accept", "*/*"};
// Referer's value is kUrl itself. In the kQrWebHeaders case it is the only default added, because
// the parsed block already supplies Accept, Accept-Language and User-Agent.
const HeaderField kComReferer{"Referer", kUrl};
const HeaderField kComLanguage{"Accept-Language", "zh-cn"};
const HeaderField kComAgent{"User-Agent", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"};

class ComHeaderFieldsTest : public testing::TestWithParam<ComBlockCase> {};

// Compares the whole ordered field list, as the request-line test does.
TEST_P(ComHeaderFieldsTest, BuildsTheFieldsInOrder) {
    const ComBlockCase& c = GetParam();
    EXPECT_EQ(ComHeaderFields(kUrl, c.method, c.block), c.expected);
}

// Parsed fields come first, then Accept, Referer, Accept-Language, User-Agent and, for POST, a
// form Content-Type. A default is dropped when the block names it anywhere, regardless of case, so
// one value mentioning ACCEPT, accept-language and user-agent leaves only Referer. The first
// letter of each hyphen-separated word in a name is raised and the rest kept, so user-AGENT
// becomes User-AGENT. Names and values are trimmed, and lines without a colon and blank lines are
// dropped. Only the exact line "connection: keep-alive" is skipped; other Connection lines stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComHeaderFieldsTest,
    testing::Values(
        ComBlockCase{"GetWithoutBlock",
                     HttpMethod::Get,
                     "",
                     {kComAccept, kComReferer, kComLanguage, kComAgent}},
        ComBlockCase{"PostAddsFormType",
                     HttpMethod::Post,
                     "",
                     {kComAccept,
                      kComReferer,
                      kComLanguage,
                      kComAgent,
                      {"Content-Type", "application/x-www-form-urlencoded"}}},
        ComBlockCase{"QrWebHeadersThenReferer",
                     HttpMethod::Get,
                     kQrWebHeaders,
                     {{"Connection", "Keep-Alive"},
                      {"Content-Type", "text/plain; Charset=UTF-8"},
                      {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                      {"Accept-Language", "zh-cn"},
                      {"Host", "open.example.test"},
                      {"User-Agent",
                       "Mozilla/5.0 (iPhone; CPU iPhone OS 12_2 like Mac OS X) "
                       "AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148 "
                       "MicroMessenger/7.0.0(0x17000024) NetType/WIFI Language/zh_CN"},
                      kComReferer}},
        ComBlockCase{"LowerCaseKeepAliveIsTheOnlyLineSkipped",
                     HttpMethod::Get,
                     "connection: keep-alive\r\nConnection: Keep-alive\r\nConnection: close",
                     {{"Connection", "Keep-alive"},
                      {"Connection", "close"},
                      kComAccept,
                      kComReferer,
                      kComLanguage,
                      kComAgent}},
        ComBlockCase{"NamesCapitalisedPerWordRestKept",
                     HttpMethod::Get,
                     "x-requested-with:XMLHttpRequest\r\nuser-AGENT: tool\r\nreferer: r",
                     {{"X-Requested-With", "XMLHttpRequest"},
                      {"User-AGENT", "tool"},
                      {"Referer", "r"},
                      kComAccept,
                      kComLanguage}},
        ComBlockCase{
            "LinesWithoutColonDroppedBlanksTrimmed",
            HttpMethod::Get,
            "no colon here\r\n  X-A  :  v w  \r\n\r\nX-Empty:\r\n",
            {{"X-A", "v w"}, {"X-Empty", ""}, kComAccept, kComReferer, kComLanguage, kComAgent}},
        ComBlockCase{"NameFoundAnywhereWithoutCase",
                     HttpMethod::Get,
                     "X-Note: ACCEPT:all, accept-language:yes, user-agent:too",
                     {{"X-Note", "ACCEPT:all, accept-language:yes, user-agent:too"}, kComReferer}}),
    [](const testing::TestParamInfo<ComBlockCase>& info) { return info.param.name; });

}  // namespace
