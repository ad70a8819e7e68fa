/*
 * Checks the exact wire form each album request sends to a local test server: the request line,
 * the ordered header lines and the body. Each parameter case names a request function and its
 * expected form. The single test runs that function once per stored cookie value. The fixture
 * points the service host and the extra CA file at the server, which answers every path with the
 * same UTF-8 JSON. The expected header list is rebuilt per cookie, because the Cookie line must be
 * absent when the cookie sent is empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "album/album_requests.h"
#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "platform/net/tls_trust.h"
#include "platform/text/url_codec.h"
#include "support/standin_server.h"

namespace {

using Lines = std::vector<std::string>;

// AlbumInfo and FollowedShops send kMsie9 and the other requests send kMobile, as the cases below
// list.
const std::string kMsie9 =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";
const std::string kMobile =
    "User-Agent: Mozilla/5.0 (Linux; U; Android 8.1.0; zh-cn; BLA-AL00 Build/HUAWEIBLA-AL00) "
    "AppleWebKit/537.36 (KHTML, like Gecko) Version/4.0 Chrome/57.0.2987.132 MQQBrowser/8.9 "
    "Mobile Safari/537.36";
const std::string kAccept = "Accept: text/html, application/xhtml+xml, */*";
const std::string kEncoding = "Accept-Encoding: gbk, GB2312";
const std::string kLanguage = "Accept-Language: zh-cn";
const std::string kForm = "Content-Type: application/x-www-form-urlencoded";
const std::string kNoCache = "Cache-Control: no-cache";
// The trailing "; " is sent as stored, so kCookieLine expects it too.
const std::string kCookie = "token=abc123; uid=7; ";
const std::string kCookieLine = "Cookie: " + kCookie;
// The service answers UTF-8; the requests hand it back unconverted.
const std::string kAnswer = reinterpret_cast<const char*>(u8"{\"result\":{\"title\":\"鞋\"}}");

// The goods bodies begin with "&" and list every field even when empty. Only albumId has a value
// here, and the next-page body adds slipType=1 and an empty timestamp. kGoodsBody is 83 bytes, so
// its Content-Length line reads 83.
const std::string kGoodsBody =
    "&albumId=A_1&searchValue=&searchImg=&startDate=&endDate=&sourceId=&requestDataType=";
const std::string kGoodsNextBody =
    "&albumId=A_1&searchValue=&searchImg=&startDate=&endDate=&sourceId=&slipType=1&timestamp="
    "&requestDataType=";

// One request kind: send runs it and returns the answer text, and the other fields give its
// expected wire form.
struct AlbumRequestCase {
    const char* name;
    std::function<std::string()> send;
    std::string requestLineStart;  // a GET's ends with "_=", then the 13-digit timestamp
    Lines lines;  // after Host and Connection; the Cookie line only while a cookie is set
    std::string body;
};

// Test names and failure messages show the case by its name.
void PrintTo(const AlbumRequestCase& c, std::ostream* out) {
    *out << c.name;
}

// SetUp points the album host and extra CA file at this test's server and makes it answer any path
// with kAnswer. TearDown clears the cookie so that no case carries it into the next.
class AlbumRequestTest : public testing::TestWithParam<AlbumRequestCase> {
protected:
    void SetUp() override {
        extraCaFile = standin::SharedCaFile();
        albumServiceHost = server_.HostPort();
        server_.HandleOthers([](const standin::Request&) {
            return standin::Response::Ok(kAnswer, "application/json; charset=utf-8");
        });
    }
    void TearDown() override { sessionCookie.clear(); }

    standin::Server server_;
};

// Compares a request line with its expected start. When the start ends in "_=", exactly thirteen
// digits and then " HTTP/1.1" must follow, e.g. "..._=1700000000123 HTTP/1.1". Any other line must
// match exactly.
void ExpectRequestLine(const std::string& line, const std::string& start) {
    const std::string version = " HTTP/1.1";
    if (!start.ends_with("_=")) {
        EXPECT_EQ(line, start + version);
        return;
    }
    // The ASSERT returns early so the substr calls below never run on a line of the wrong length.
    ASSERT_EQ(line.size(), start.size() + 13 + version.size()) << line;
    EXPECT_EQ(line.substr(0, start.size()), start);
    EXPECT_EQ(line.substr(start.size() + 13), version);
    for (char c : line.substr(start.size(), 13)) {
        EXPECT_TRUE(c >= '0' && c <= '9') << line;
    }
}

TEST_P(AlbumRequestTest, SendsTheExactWireFormWithAndWithoutCookie) {
    const AlbumRequestCase& c = GetParam();
    struct CookieCase {
        std::string stored;
        std::string sent;
    };
    // A damaged or foreign session file may hold line ends: the cookie ends at the first one.
    const CookieCase cookies[] = {
        {kCookie, kCookie},
        {"", ""},
        {kCookie + "\r\nX-Injected: 1", kCookie},
        {kCookie + "\nX-Injected: 1\r\n", kCookie},
        {kCookie + "\rX-Injected: 1", kCookie},
        {"\r\nX-Injected: 1", ""},
    };
    // Each stored cookie sends the same request again. The request list is cleared first so each
    // run sees exactly one request.
    for (const auto& [stored, cookie] : cookies) {
        SCOPED_TRACE("cookie: " + stored);
        server_.ClearRequests();
        sessionCookie = stored;
        EXPECT_EQ(c.send(), kAnswer);

        const std::vector<standin::Request> requests = server_.Requests();
        ASSERT_EQ(requests.size(), 1u);
        const standin::Request& request = requests.front();
        ExpectRequestLine(request.RequestLine(), c.requestLineStart);
        // Host and Connection always come first. The case's lines follow in order, with the Cookie
        // line left out when the cookie sent is empty. Content-Length comes last, and only when
        // there is a body.
        Lines expected{"Host: " + server_.HostPort(), "Connection: close"};
        for (const std::string& line : c.lines) {
            if (line != kCookieLine || !cookie.empty()) {
                expected.push_back(line);
            }
        }
        if (!c.body.empty()) {
            expected.push_back("Content-Length: " + std::to_string(c.body.size()));
        }
        EXPECT_EQ(request.headerLines, expected);
        EXPECT_EQ(request.body, c.body);
    }
}

// The callers encode the keyword, so "鞋" reaches the query as %E9%9E%8B and "a b" as %61%20%62,
// letters included. An empty next-page cursor still sends the timestamp field.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AlbumRequestTest,
    testing::Values(
        AlbumRequestCase{"Search",
                         [] { return SearchRequest(UrlEncode("鞋")); },
                         "GET /album/moments?&searchValue=%E9%9E%8B&searchImg=&requestDataType=&_=",
                         {kMobile, kAccept, kEncoding, kLanguage, kNoCache, kCookieLine},
                         ""},
        AlbumRequestCase{
            "SearchNextPage",
            [] { return SearchNextPageRequest(UrlEncode("a b"), "1700000000123"); },
            "GET /album/moments?&searchValue=%61%20%62&searchImg=&slipType=1&timestamp="
            "1700000000123&requestDataType=&_=",
            {kMobile, kAccept, kEncoding, kLanguage, kNoCache, kCookieLine},
            ""},
        AlbumRequestCase{"AlbumInfo",
                         [] { return AlbumInfoRequest(); },
                         "GET /album/moments?&searchValue=&searchImg=&requestDataType=&_=",
                         {kMsie9, kAccept, kEncoding, kLanguage, kNoCache, kCookieLine},
                         ""},
        AlbumRequestCase{"GoodsPage",
                         [] { return GoodsPageRequest("A_1"); },
                         "POST /album/personal/all",
                         {kMobile, kAccept, kEncoding, kLanguage, kForm, kNoCache, kCookieLine},
                         kGoodsBody},
        AlbumRequestCase{"GoodsNextPageWithEmptyCursor",
                         [] { return GoodsNextPageRequest("A_1", ""); },
                         "POST /album/personal/all",
                         {kMobile, kAccept, kEncoding, kLanguage, kForm, kNoCache, kCookieLine},
                         kGoodsNextBody},
        AlbumRequestCase{
            "FollowedShops",
            [] { return FollowedShopsRequest(2); },
            "GET /service/album/get_album_list.jsp?act=attention&search_value=&page_index=2"
            "&tag_id=&_=",
            {kMsie9, kAccept, kEncoding, kLanguage, kNoCache, kCookieLine},
            ""}),
    [](const testing::TestParamInfo<AlbumRequestCase>& info) { return info.param.name; });

}  // namespace
