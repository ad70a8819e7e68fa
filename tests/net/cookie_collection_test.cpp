/*
 * Checks CollectCookies, which turns a raw response head into one cookie string, over named cases.
 * Each matching Set-Cookie line gives its name=value part, and the parts are joined with "; " in
 * header order. A head with no such line, or no text at all, gives an empty string.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/net/cookie_collection.h"

namespace {

struct CookieCase {
    const char* name;
    // The raw head: CRLF after each line and a blank line at the end.
    std::string rawHeaders;
    std::string expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CookieCase& c, std::ostream* out) {
    *out << c.name;
}

class CollectCookiesTest : public testing::TestWithParam<CookieCase> {};

TEST_P(CollectCookiesTest, CollectsNameValueItems) {
    EXPECT_EQ(CollectCookies(GetParam().rawHeaders), GetParam().expected);
}

// The name must match with its exact case, followed by a colon and a space. Everything after the
// first semicolon is dropped and trailing blanks are trimmed. The full-width spaces the case name
// mentions, in both of its encodings, are trimmed from the ends of each item, while the other
// bytes of a value are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectCookiesTest,
    testing::Values(
        CookieCase{"AttributesDropped",
                   "HTTP/1.1 200 OK\r\nSet-Cookie: token=abc; Path=/; HttpOnly\r\n\r\n",
                   "token=abc"},
        CookieCase{"LineWithoutSemicolonWhole", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1 \r\n\r\n",
                   "a=1"},
        CookieCase{"TwoLinesInOrderAmongOthers",
                   "HTTP/1.1 200 OK\r\nSet-Cookie: z=26; path=/\r\nContent-Type: text/html\r\n"
                   "Set-Cookie: a=1\r\n\r\n",
                   "z=26; a=1"},
        CookieCase{"LowerCaseNameIgnored",
                   "HTTP/1.1 200 OK\r\nset-cookie: a=1\r\nSet-Cookie: b=2\r\n\r\n", "b=2"},
        CookieCase{"NameNeedsColonAndSpace", "HTTP/1.1 200 OK\r\nSet-Cookie:a=1\r\n\r\n", ""},
        CookieCase{"FullWidthSpacesTrimmedGbkAndUtf8",
                   "HTTP/1.1 200 OK\r\nSet-Cookie: \xA1\xA1 a=1\xA1\xA1; path=/\r\n"
                   "Set-Cookie: \xE3\x80\x80"
                   "b=\xB2\xE2\xE3\x80\x80\r\n\r\n",
                   "a=1; b=\xB2\xE2"},
        CookieCase{"NoSetCookieEmpty", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", ""},
        CookieCase{"NoHeadersEmpty", "", ""}),
    [](const testing::TestParamInfo<CookieCase>& info) { return info.param.name; });

}  // namespace
