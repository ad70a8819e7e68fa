#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "header_lines.h"
#include "platform/net/http_read_file.h"
#include "platform/net/http_request.h"
#include "platform/net/http_request_com.h"
#include "platform/net/tls_trust.h"
#include "support/standin_server.h"

namespace {

using Lines = std::vector<std::string>;

// HttpRequestCom sends this agent line when its block has none. The QR case, whose block brings
// its own agent and Accept-Language, expects neither this line nor kLanguage.
const std::string kComAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
// Requests whose connection ends with the call say so, right after Host.
const std::string kClose = "Connection: close";

class WireTest : public testing::Test {
protected:
    void SetUp() override { extraCaFile = standin::SharedCaFile(); }

    std::string HostLine() const { return "Host: " + server_.HostPort(); }
    // Records a failure unless exactly one request arrived, but still returns the first request,
    // or an empty Request if none came. The checks that follow then fail on values instead of
    // indexing an empty vector.
    standin::Request OnlyRequest() const {
        const std::vector<standin::Request> requests = server_.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? standin::Request{} : requests.front();
    }

    standin::Server server_;
};

TEST_F(WireTest, HttpRequestGetSendsTheBlockWithCookieLast) {
    server_.Answer("/page", standin::Response::Ok("answer"));
    // For a GET the body argument is dropped, so the request body stays empty. The query, with its
    // leading "&", goes into the request line as given.
    const std::string text = HttpRequest(server_.Url("/page?&a=1&_=1"), HttpMethod::Get,
                                         "ignored for GET", "token=t1; uid=7; ", "");
    EXPECT_EQ(text, "answer");
    const standin::Request request = OnlyRequest();
    EXPECT_EQ(request.RequestLine(), "GET /page?&a=1&_=1 HTTP/1.1");
    // Host and Connection come first, then the fixed MSIE lines. The cookie argument is copied
    // verbatim, trailing "; " included, as the last line.
    EXPECT_EQ(request.headerLines, (Lines{HostLine(), kClose, kMsie9, kAccept, kEncoding, kLanguage,
                                          kNoCache, "Cookie: token=t1; uid=7; "}));
    EXPECT_EQ(request.body, "");
}

TEST_F(WireTest, HttpRequestPostSendsTheFormBodyWithoutCookieLineWhenEmpty) {
    server_.Answer("/form", standin::Response::Ok("ok"));
    const std::string body = "&albumId=A1&requestDataType=";
    EXPECT_EQ(HttpRequest(server_.Url("/form"), HttpMethod::Post, body, "", "accept: */*"), "ok");
    const standin::Request request = OnlyRequest();
    EXPECT_EQ(request.RequestLine(), "POST /form HTTP/1.1");
    // The extra header argument comes right after Connection. POST sends no Accept line but adds
    // the form Content-Type, and an empty cookie string adds no Cookie line. The length 28 is that
    // of "&albumId=A1&requestDataType=": 1 + 7 + 1 + 2 + 1 + 15 + 1.
    EXPECT_EQ(request.headerLines, (Lines{HostLine(), kClose, "accept: */*", kMsie9, kEncoding,
                                          kLanguage, kForm, kNoCache, "Content-Length: 28"}));
    EXPECT_EQ(request.body, body);
}

// A 3 MiB body must go out without an Expect header and arrive whole, so the client never waits
// for a 100 Continue answer.
TEST_F(WireTest, HttpRequestSendsALargeBodyWithoutWaitingForContinue) {
    server_.Answer("/form", standin::Response::Ok("ok"));
    const std::string body(3 * 1024 * 1024, 'x');
    EXPECT_EQ(HttpRequest(server_.Url("/form"), HttpMethod::Post, body, "", ""), "ok");
    const standin::Request request = OnlyRequest();
    EXPECT_FALSE(request.Header("Expect").has_value());
    EXPECT_EQ(request.body.size(), body.size());
}

TEST_F(WireTest, HttpReadFileSendsHttp10WithItsLinesAndNoFragment) {
    standin::Server plain({.tls = false});
    for (standin::Server* server : {&server_, &plain}) {
        server->Answer("/img/a.jpg",
                       standin::Response::Ok(std::string("\xFF\xD8\x00\x01", 4), "image/jpeg"));
        // The "#frag" fragment must not reach the request line. The zero byte in the body checks
        // that the whole answer comes back as bytes.
        const Bytes bytes = HttpReadFile(server->Url("/img/a.jpg?w=1#frag"));
        EXPECT_EQ(bytes, (Bytes{0xFF, 0xD8, 0x00, 0x01}));
        ASSERT_EQ(server->Requests().size(), 1u);
        const standin::Request request = server->Requests().front();
        EXPECT_EQ(request.RequestLine(), "GET /img/a.jpg?w=1 HTTP/1.0");
        EXPECT_EQ(request.headerLines,
                  (Lines{"Host: " + server->HostPort(), kClose,
                         "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)",
                         "Accept: */*"}));
    }
}

// An empty address gives an empty result before any connection is made, so server_ records
// nothing.
TEST_F(WireTest, HttpReadFileOfAnEmptyAddressSendsNothing) {
    EXPECT_TRUE(HttpReadFile("").empty());
    EXPECT_TRUE(server_.Requests().empty());
}

struct ComWireCase {
    const char* name;
    // 1 sends POST and any other value sends GET, as the method check in the test maps them.
    int method;
    // A CR LF separated block of header lines, handed to HttpRequestCom as it is; empty means no
    // block.
    std::string block;
    // {} stands for the Host line of the stand-in, {url} for the request's address.
    Lines expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ComWireCase& c, std::ostream* out) {
    *out << c.name;
}

class ComWireTest : public WireTest, public testing::WithParamInterface<ComWireCase> {};

TEST_P(ComWireTest, SendsTheHeaderLinesInOrder) {
    const ComWireCase& c = GetParam();
    server_.Answer("/connect/qrconnect", standin::Response::Ok("page"));
    const std::string url = server_.Url("/connect/qrconnect?appid=wx0&state=5208164739206418");
    const Bytes body = HttpRequestCom(url, c.method, c.block);
    EXPECT_EQ(TextUpToZero(body), "page");
    Lines expected;
    for (const std::string& line : c.expected) {
        expected.push_back(line == "{}"          ? HostLine()
                           : line == "{referer}" ? "Referer: " + url
                                                 : line);
    }
    const standin::Request request = OnlyRequest();
    // No case sends a body, not even the POST one, whose expected lines say Content-Length: 0.
    EXPECT_EQ(request.method, c.method == 1 ? "POST" : "GET");
    EXPECT_EQ(request.headerLines, expected);
    EXPECT_EQ(request.body, "");
}

// Without a block the facility adds Accept, Referer, Accept-Language and its agent after Host, and
// POST also adds the form type and a zero length. The last case shows header names recapitalised
// word by word, an empty-valued line kept, and a lower-case "connection: keep-alive" line left
// out. The QR block's "Connection: Keep-Alive" line is still sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComWireTest,
    testing::Values(
        ComWireCase{
            "GetWithoutBlock", 0, "", {"{}", "Accept: */*", "{referer}", kLanguage, kComAgent}},
        // The given Host line replaces libcurl's own, which comes first (as HTTP/1.1
        // recommends); the other lines keep their order.
        ComWireCase{"QrWebHeadersThenReferer",
                    0,
                    kQrWebHeaders,
                    {"Host: open.example.test", "Connection: Keep-Alive",
                     "Content-Type: text/plain; Charset=UTF-8",
                     "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                     "Accept-Language: zh-cn",
                     "User-Agent: Mozilla/5.0 (iPhone; CPU iPhone OS 12_2 like Mac OS X) "
                     "AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148 "
                     "MicroMessenger/7.0.0(0x17000024) NetType/WIFI Language/zh_CN",
                     "{referer}"}},
        ComWireCase{
            "PostWithEmptyBody",
            1,
            "",
            {"{}", "Accept: */*", "{referer}", kLanguage, kComAgent, kForm, "Content-Length: 0"}},
        ComWireCase{"NormalisedNamesEmptyValueKeepAliveLeftOut",
                    0,
                    "x-requested-with: XMLHttpRequest\r\nconnection: keep-alive\r\nX-Empty:",
                    {"{}", "X-Requested-With: XMLHttpRequest", "X-Empty:", "Accept: */*",
                     "{referer}", kLanguage, kComAgent}}),
    [](const testing::TestParamInfo<ComWireCase>& info) { return info.param.name; });

// The values of every Connection line of a request, in order.
Lines ConnectionValues(const standin::Request& request) {
    Lines values;
    for (const std::string& line : request.headerLines) {
        // Names are lower-cased before the compare, so a Connection line is found whatever case a
        // block gives its name. Leading blanks are stripped from the value, so "Connection:
        // close" yields "close".
        const std::size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // With no colon, name would hold the whole line. The npos test keeps a bare "Connection"
        // line from counting.
        if (colon != std::string::npos && name == "connection") {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            values.push_back(value);
        }
    }
    return values;
}

// Whatever the server would do with the connection, each request says once what becomes of it:
// the album requests and the downloads close theirs, the sign-in pages send their own line only.
TEST_F(WireTest, EachRequestSaysOnceWhatBecomesOfItsConnection) {
    // Every path answers "x", so all facilities can share one address.
    server_.HandleOthers([](const standin::Request&) { return standin::Response::Ok("x"); });
    const std::string url = server_.Url("/any");
    struct Case {
        const char* name;
        std::function<void()> send;
        Lines connection;
    };
    // An empty expected list means no Connection line at all. The sign-in block's own Keep-Alive
    // must stand alone, with no close added beside it.
    const Case cases[] = {
        {"HttpRequest GET",
         [&] { HttpRequest(url, HttpMethod::Get, {}, "token=t1", {}); },
         {"close"}},
        {"HttpRequest POST",
         [&] { HttpRequest(url, HttpMethod::Post, "&a=1", {}, {}); },
         {"close"}},
        {"HttpReadFile", [&] { HttpReadFile(url); }, {"close"}},
        {"HttpDownloadFile", [&] { HttpDownloadFile(url); }, {"close"}},
        {"HttpRequestCom with the WeChat page block",
         [&] { HttpRequestCom(url, 0, kQrWebHeaders); },
         {"Keep-Alive"}},
        {"HttpRequestCom without a block", [&] { HttpRequestCom(url, 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so OnlyRequest sees just this facility's request.
        server_.ClearRequests();
        c.send();
        EXPECT_EQ(ConnectionValues(OnlyRequest()), c.connection);
    }
}

TEST_F(WireTest, HttpRequestComCollectsTheFinalAnswersCookiesOnly) {
    // The early=1 cookie rides on the redirect, so it must not appear in the collected result.
    standin::Response redirect = standin::Response::Redirect(server_.Url("/login/done"));
    redirect.headerLines.push_back("Set-Cookie: early=1; path=/");
    server_.Answer("/login", redirect);
    standin::Response done = standin::Response::Ok("welcome");
    done.headerLines.insert(done.headerLines.end(), {"Set-Cookie: token=abc; Path=/; HttpOnly",
                                                     "set-cookie: lower=1", "Set-Cookie: uid=42"});
    server_.Answer("/login/done", done);
    std::string cookies = "stale";
    const Bytes body = HttpRequestCom(server_.Url("/login?code=c"), 0, {}, &cookies);
    EXPECT_EQ(TextUpToZero(body), "welcome");
    // The expected string keeps only the first name=value pair of each final Set-Cookie line,
    // skips the lower-case "set-cookie" line, and replaces the "stale" start value instead of
    // appending to it.
    EXPECT_EQ(cookies, "token=abc; uid=42");
    ASSERT_EQ(server_.Requests().size(), 2u);
    // The redirect was followed with a GET to the address it named.
    EXPECT_EQ(server_.Requests()[1].RequestLine(), "GET /login/done HTTP/1.1");
}

}  // namespace
