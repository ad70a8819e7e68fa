/*
 * Sends one address through three facilities at once, HttpRequest, HttpReadFile and
 * HttpRequestCom, and checks the text each returns. The cases cover refused connects, bad
 * certificates, stalls, cut-off bodies, error pages, redirects, file addresses and unusual
 * framing. Each case builds the local server from its Peer and response, and uses short limits
 * only for the phase that stalls. It also checks the server's request log and that HttpRequestCom
 * leaves the cookie string empty. A file in a per-case folder holds kSecret, and no case expects
 * that text back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <string>

#include "platform/net/http_read_file.h"
#include "platform/net/http_request.h"
#include "platform/net/http_request_com.h"
#include "platform/net/tls_trust.h"
#include "support/standin_server.h"

namespace {

// Only the phase a row stalls in gets a short limit: the stalls last far longer, so only that
// time-out ends them early, while a loaded machine (sanitizers, parallel tests) still completes
// every other phase in time.
constexpr long kShortMs = 1000;
constexpr long kRoomyMs = 15'000;
// Twenty times kShortMs and longer even than kRoomyMs, so each stall is ended by its short
// time-out.
constexpr long kLongStallMs = 20'000;

// Picks how the server, the address and the trust are set up. Scripted just serves the case's
// response over TLS.
enum class Peer {
    Scripted,
    ClosedPort,
    ForeignCertificate,
    UnknownAuthority,
    SilentHandshake,  // a plain-HTTP server behind an https address never answers the hello
    RedirectToFile,
    FileAddress,
};

struct FailureCase {
    const char* name;
    Peer peer;
    standin::Response response;
    std::string fromRequest;  // HttpRequest: text up to the first zero byte
    std::string fromReadFile;
    std::string fromCom;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// Zero holds back the whole head. Any other count sends that many bytes of the 16-byte body and
// then pauses: 6 gives "012345".
standin::Response Stalled(std::size_t afterBytes) {
    standin::Response response = standin::Response::Ok("0123456789abcdef");
    if (afterBytes == 0) {
        response.delayBeforeHeadMs = kLongStallMs;
    } else {
        response.pauseAt = afterBytes;
        response.pauseForMs = kLongStallMs;
    }
    return response;
}

// The connection closes after 6 of the 16 body bytes.
standin::Response CutOff() {
    standin::Response response = standin::Response::Ok("0123456789abcdef");
    response.cutAt = 6;
    return response;
}

standin::Response Framed(standin::Framing framing, const std::string& body) {
    standin::Response response = standin::Response::Ok(body);
    response.framing = framing;
    return response;
}

// Counts "0,1,2,..." until the text reaches at least 50,000 bytes. Every number differs, so a lost
// or repeated piece changes the text.
const std::string kLongBody = [] {
    std::string body;
    for (int i = 0; body.size() < 50'000; ++i) {
        body += std::to_string(i) + ",";
    }
    return body;
}();

const std::string kSecret = "local file content";

std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class FailureTest : public testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        extraCaFile = standin::SharedCaFile();
        // The process id and the case name keep concurrent test processes and cases out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("net-failure-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "secret.txt") << kSecret;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_P(FailureTest, EachFacilityGivesWhatArrived) {
    const FailureCase& c = GetParam();
    standin::ClosedPort closedPort;
    standin::ServerOptions options;
    if (c.peer == Peer::ForeignCertificate) {
        options.identity = standin::ForeignIdentity();
    }
    // With TLS off, the server speaks plain HTTP behind the https address, so the client's hello
    // gets no answer.
    options.tls = c.peer != Peer::SilentHandshake;
    standin::Server server(options);
    server.Answer("/page", c.response);
    server.Answer("/final", standin::Response::Ok("final body"));
    if (c.peer == Peer::UnknownAuthority) {
        // With no extra CA file, the local server's authority is untrusted. SetUp sets the file
        // again for the next case.
        extraCaFile.clear();
    }
    if (c.peer == Peer::RedirectToFile) {
        // Replaces the /page answer, so every facility is sent to the local file.
        server.Answer("/page",
                      standin::Response::Redirect("file://" + (folder_ / "secret.txt").string()));
    }
    // The closed-port case aims at a port where nothing listens. Every other case aims at the
    // server.
    const std::uint16_t port = c.peer == Peer::ClosedPort ? closedPort.Port() : server.Port();
    const std::string url = c.peer == Peer::FileAddress
                                ? "file://" + (folder_ / "secret.txt").string()
                                : "https://127.0.0.1:" + std::to_string(port) + "/page";

    // Every phase gets a roomy limit unless the case stalls in it. A silent handshake shortens
    // connect, and a held-back head or a mid-body pause shortens receive.
    HttpTimeouts limits{.connectMs = kRoomyMs, .sendMs = kRoomyMs, .receiveMs = kRoomyMs};
    if (c.peer == Peer::SilentHandshake) {
        limits.connectMs = kShortMs;
    }
    if (c.response.delayBeforeHeadMs > 0 || c.response.pauseForMs > 0) {
        limits.receiveMs = kShortMs;
    }

    // The three run at once, as the program's threads do.
    auto fromRequest = std::async(std::launch::async, [&] {
        return HttpRequest(url, HttpMethod::Get, {}, "a=1", {}, limits);
    });
    auto fromReadFile =
        std::async(std::launch::async, [&] { return TextOf(HttpReadFile(url, limits)); });
    // Starts non-empty so the check below shows that HttpRequestCom empties it in every case,
    // including the successful ones.
    std::string cookies = "stale";
    auto fromCom = std::async(std::launch::async,
                              [&] { return TextOf(HttpRequestCom(url, 0, {}, &cookies, limits)); });
    EXPECT_EQ(fromRequest.get(), c.fromRequest);
    EXPECT_EQ(fromReadFile.get(), c.fromReadFile);
    EXPECT_EQ(fromCom.get(), c.fromCom);
    EXPECT_EQ(cookies, "");

    const bool handshakeFails = c.peer == Peer::ForeignCertificate ||
                                c.peer == Peer::UnknownAuthority || c.peer == Peer::SilentHandshake;
    // These fail before any request reaches the server, so its log stays empty.
    if (c.peer == Peer::ClosedPort || c.peer == Peer::FileAddress || handshakeFails) {
        EXPECT_TRUE(server.Requests().empty());
    }
    if (c.peer == Peer::RedirectToFile) {
        // One request for /page from each facility. None of the three followed the redirect to the
        // file.
        EXPECT_EQ(server.Requests().size(), 3u);
    }
}

// In StallMidBody and BodyCutOff, HttpRequest and HttpReadFile keep the six bytes that arrived,
// while HttpRequestCom gives nothing. Only HttpRequest stops at a zero byte. An error status still
// returns its body. All three follow the relative redirect to /final, and all three keep a long
// chunked or close-ended body whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    testing::Values(
        FailureCase{"RefusedConnection", Peer::ClosedPort, {}, "", "", ""},
        FailureCase{"CertificateForAnotherHost", Peer::ForeignCertificate,
                    standin::Response::Ok("secret"), "", "", ""},
        FailureCase{"CertificateFromUnknownAuthority", Peer::UnknownAuthority,
                    standin::Response::Ok("secret"), "", "", ""},
        FailureCase{"StallInTlsHandshake", Peer::SilentHandshake, {}, "", "", ""},
        FailureCase{"StallBeforeAnswer", Peer::Scripted, Stalled(0), "", "", ""},
        // A broken-off answer is a failed request for HttpRequestCom: nothing.
        FailureCase{"StallMidBody", Peer::Scripted, Stalled(6), "012345", "012345", ""},
        FailureCase{"BodyCutOff", Peer::Scripted, CutOff(), "012345", "012345", ""},
        FailureCase{"ErrorStatusWithHtmlBody", Peer::Scripted,
                    standin::Response::Status(500, "<html>oops</html>"), "<html>oops</html>",
                    "<html>oops</html>", "<html>oops</html>"},
        FailureCase{"RedirectFollowed", Peer::Scripted, standin::Response::Redirect("/final"),
                    "final body", "final body", "final body"},
        FailureCase{"RedirectToFileRefused", Peer::RedirectToFile, {}, "", "", ""},
        FailureCase{"FileAddressRefused", Peer::FileAddress, {}, "", "", ""},
        FailureCase{"ChunkedWithoutLength", Peer::Scripted,
                    Framed(standin::Framing::Chunked, kLongBody), kLongBody, kLongBody, kLongBody},
        FailureCase{"EndedByClose", Peer::Scripted, Framed(standin::Framing::UntilClose, kLongBody),
                    kLongBody, kLongBody, kLongBody},
        FailureCase{"ZeroByteEndsOnlyTheText", Peer::Scripted,
                    standin::Response::Ok(std::string("ab\0cd", 5)), "ab", std::string("ab\0cd", 5),
                    std::string("ab\0cd", 5)}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
