#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>

#include "platform/net/http_read_file.h"
#include "platform/net/http_request.h"
#include "platform/net/http_request_com.h"
#include "platform/net/tls_trust.h"
#include "support/standin_server.h"

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

// Generous phase limits: a loaded machine completes every phase in time, so only the limit a
// row is about ends it.
constexpr long kRoomyMs = 15'000;
constexpr long kShortTotalMs = 2000;
constexpr std::size_t kSmallLimit = 256 * kKiB;

std::string Pattern(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += std::to_string(i) + ",";
    }
    text.resize(size);
    return text;
}

standin::Response Body(std::size_t size, standin::Framing framing) {
    standin::Response response = standin::Response::Ok(Pattern(size));
    response.framing = framing;
    return response;
}

// A peer that never ends its answer: one byte every few milliseconds, no length, so that a
// close would read as a whole answer.
standin::Response Trickle() {
    standin::Response response = Body(64, standin::Framing::UntilClose);
    response.endless = true;
    response.trickleEveryMs = 20;
    return response;
}

standin::Response Endless() {
    standin::Response response = Body(64 * kKiB, standin::Framing::Chunked);
    response.endless = true;
    return response;
}

enum class Outcome {
    Whole,      // every facility gives the whole body
    Nothing,    // every facility fails with nothing
    PartSoFar,  // a prefix of what was sent for the album request and the download, nothing
                // for the sign-in request; never whole
};

struct HostileCase {
    const char* name;
    standin::Response response;
    long totalMs;
    std::size_t maxBodyBytes;
    Outcome outcome;
};

// Test names and failure messages show the case by its name.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// The bytes an endless answer sends, long enough for any prefix a test can see.
std::string Sent(const standin::Response& response, std::size_t atLeast) {
    std::string sent = response.body;
    while (response.endless && sent.size() < atLeast) {
        sent += response.body;
    }
    return sent;
}

std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class HostilePeerTest : public testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override { extraCaFile = standin::SharedCaFile(); }
};

TEST_P(HostilePeerTest, EveryFacilityEndsAsAFailure) {
    const HostileCase& c = GetParam();
    // Should a client not end the exchange itself, the stand-in's end closes the connection,
    // which an answer without length takes as its end.
    standin::Server server({.lifetimeMs = 20'000});
    server.Answer("/answer", c.response);
    const std::string url = server.Url("/answer");
    const HttpTimeouts limits{.connectMs = kRoomyMs,
                              .sendMs = kRoomyMs,
                              .receiveMs = kRoomyMs,
                              .totalMs = c.totalMs,
                              .maxBodyBytes = c.maxBodyBytes};

    // All at once, as the program's threads do.
    auto fromRequest = std::async(std::launch::async, [&] {
        return HttpRequest(url, HttpMethod::Get, {}, "a=1", {}, limits);
    });
    auto fromReadFile =
        std::async(std::launch::async, [&] { return TextOf(HttpReadFile(url, limits)); });
    auto fromDownload =
        std::async(std::launch::async, [&] { return HttpDownloadFile(url, limits); });
    std::string cookies = "stale";
    auto fromCom = std::async(std::launch::async,
                              [&] { return TextOf(HttpRequestCom(url, 0, {}, &cookies, limits)); });
    const std::string request = fromRequest.get();
    const std::string readFile = fromReadFile.get();
    const FileDownload download = fromDownload.get();
    const std::string com = fromCom.get();

    // A trickle may run out of time before the answer's head arrives on a loaded machine.
    if (c.outcome != Outcome::PartSoFar) {
        EXPECT_EQ(download.status, 200);
    }
    EXPECT_EQ(download.whole, c.outcome == Outcome::Whole);
    const std::string sent = Sent(c.response, readFile.size() + request.size());
    switch (c.outcome) {
        case Outcome::Whole:
            EXPECT_EQ(request, sent);
            EXPECT_EQ(readFile, sent);
            EXPECT_EQ(TextOf(download.body), sent);
            EXPECT_EQ(com, sent);
            break;
        case Outcome::Nothing:
            EXPECT_EQ(request, "");
            EXPECT_EQ(readFile, "");
            EXPECT_TRUE(download.body.empty());
            EXPECT_EQ(com, "");
            break;
        case Outcome::PartSoFar:
            EXPECT_TRUE(sent.starts_with(request)) << request;
            EXPECT_TRUE(sent.starts_with(readFile)) << readFile;
            EXPECT_TRUE(sent.starts_with(TextOf(download.body)));
            EXPECT_EQ(com, "");
            break;
    }
    EXPECT_EQ(cookies, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePeerTest,
    testing::Values(
        HostileCase{"TrickleWithoutEnd", Trickle(), kShortTotalMs, kSmallLimit, Outcome::PartSoFar},
        HostileCase{"AtTheSizeLimit", Body(kSmallLimit, standin::Framing::UntilClose), 60'000,
                    kSmallLimit, Outcome::Whole},
        HostileCase{"StatedLengthAboveTheLimit", Body(kSmallLimit + 1, standin::Framing::Length),
                    60'000, kSmallLimit, Outcome::Nothing},
        HostileCase{"ChunkedAboveTheLimit", Body(kSmallLimit + 1, standin::Framing::Chunked),
                    60'000, kSmallLimit, Outcome::Nothing},
        HostileCase{"UntilCloseAboveTheLimit", Body(kMiB, standin::Framing::UntilClose), 60'000,
                    kSmallLimit, Outcome::Nothing},
        HostileCase{"EndlessBody", Endless(), 60'000, kSmallLimit, Outcome::Nothing}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The limits each facility runs with unless a caller passes others.
TEST(RequestLimitsTest, DefaultsOfEachRequestKind) {
    struct Expected {
        const char* kind;
        HttpTimeouts limits;
        long phaseMs;
        long totalMs;
        std::size_t maxBodyBytes;
    };
    for (const Expected& e : {
             Expected{"HttpRequest", kHttpRequestTimeouts, 30'000, 120'000, 64 * kMiB},
             Expected{"HttpRequestCom", kHttpRequestComTimeouts, 15'000, 60'000, 64 * kMiB},
             Expected{"HttpReadFile", kHttpReadFileTimeouts, 30'000, 120'000, 256 * kMiB},
         }) {
        SCOPED_TRACE(e.kind);
        EXPECT_EQ(e.limits.connectMs, e.phaseMs);
        EXPECT_EQ(e.limits.sendMs, e.phaseMs);
        EXPECT_EQ(e.limits.receiveMs, e.phaseMs);
        EXPECT_EQ(e.limits.totalMs, e.totalMs);
        EXPECT_EQ(e.limits.maxBodyBytes, e.maxBodyBytes);
    }
}

}  // namespace
