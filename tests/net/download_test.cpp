/*
 * Runs HttpDownloadFile against a fresh local TLS server for each case. It checks the status,
 * whether the whole stated body arrived, the bytes received and Succeeded(). Only receiving has a
 * short limit, and the body cap is small, so a stall, an early close or an oversized body each
 * ends in a known way.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/net/http_read_file.h"
#include "platform/net/tls_trust.h"
#include "support/standin_server.h"

namespace {

// Connect and send get the roomy limit. Only receiving gets the short one, which Stalled's
// 20-second pause far exceeds.
constexpr long kRoomyMs = 15'000;
constexpr long kShortMs = 1000;
constexpr std::size_t kSmallLimit = 64 * 1024;

// 4 + 5000 = 5004 bytes, well under kSmallLimit (65,536).
const std::string kPicture = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(5000, 'p');

standin::Response Picture() {
    return standin::Response::Ok(kPicture, "image/jpeg");
}

// The head and six bytes, then nothing for far longer than the receive limit.
standin::Response Stalled() {
    standin::Response response = Picture();
    response.pauseAt = 6;
    response.pauseForMs = 20'000;
    return response;
}

// Content-Length states the whole picture; the connection closes after six bytes.
standin::Response ClosedEarly() {
    standin::Response response = Picture();
    response.cutAt = 6;
    return response;
}

// In these cases Succeeded holds only with status 200, a whole body and a non-empty body.
struct DownloadCase {
    const char* name;
    standin::Response response;
    int status;
    bool whole;
    std::string body;
    bool succeeded;
};

// Test names and failure messages show the case by its name.
void PrintTo(const DownloadCase& c, std::ostream* out) {
    *out << c.name;
}

class DownloadTest : public testing::TestWithParam<DownloadCase> {
protected:
    // Makes TLS trust the authority behind the local server's certificate.
    void SetUp() override { extraCaFile = standin::SharedCaFile(); }
};

TEST_P(DownloadTest, TellsAWholePictureFromEverythingElse) {
    const DownloadCase& c = GetParam();
    standin::Server server;
    server.Answer("/p.jpg", c.response);
    const HttpTimeouts limits{.connectMs = kRoomyMs,
                              .sendMs = kRoomyMs,
                              .receiveMs = kShortMs,
                              .maxBodyBytes = kSmallLimit};
    const FileDownload download = HttpDownloadFile(server.Url("/p.jpg"), limits);
    EXPECT_EQ(download.status, c.status);
    EXPECT_EQ(download.whole, c.whole);
    EXPECT_EQ(std::string(download.body.begin(), download.body.end()), c.body);
    EXPECT_EQ(download.Succeeded(), c.succeeded);
}

// A cut-off or stalled body keeps its first six bytes with whole set to false. A body of 65,537
// bytes, one past the cap, keeps nothing even though the status is 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadTest,
    testing::Values(
        DownloadCase{"WholePicture", Picture(), 200, true, kPicture, true},
        DownloadCase{"NotFoundPage", standin::Response::Status(404, "<html>gone</html>"), 404, true,
                     "<html>gone</html>", false},
        DownloadCase{"ServerError", standin::Response::Status(500, "oops"), 500, true, "oops",
                     false},
        DownloadCase{"EmptyBody", standin::Response::Ok("", "image/jpeg"), 200, true, "", false},
        DownloadCase{"ClosedBeforeTheStatedLength", ClosedEarly(), 200, false,
                     kPicture.substr(0, 6), false},
        DownloadCase{"StallEndedByTheReceiveLimit", Stalled(), 200, false, kPicture.substr(0, 6),
                     false},
        DownloadCase{"AboveTheSizeLimit", standin::Response::Ok(std::string(kSmallLimit + 1, 'x')),
                     200, false, "", false}),
    [](const testing::TestParamInfo<DownloadCase>& info) { return info.param.name; });

}  // namespace
