#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/net/http_read_file.h"
#include "platform/net/http_request.h"
#include "platform/net/tls_trust.h"
#include "support/standin_server.h"

namespace {

std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class SharedClientTest : public testing::Test {
protected:
    void SetUp() override { extraCaFile = standin::SharedCaFile(); }
    void TearDown() override { extraCaFile = standin::SharedCaFile(); }
};

// The trusted certificates are loaded once, but a new bundle path still counts at once, and a
// session made under one trust is never resumed under another.
TEST_F(SharedClientTest, AChangedBundleTakesEffectAtTheNextRequest) {
    standin::Server server;
    server.Answer("/p", standin::Response::Ok("body"));
    const std::string url = server.Url("/p");
    for (const bool trusted : {true, false, true, false}) {
        extraCaFile = trusted ? standin::SharedCaFile() : std::string();
        SCOPED_TRACE(trusted ? "with the stand-in's CA" : "system store alone");
        EXPECT_EQ(HttpRequest(url, HttpMethod::Get, {}, {}, {}), trusted ? "body" : "");
        EXPECT_EQ(TextOf(HttpReadFile(url)), trusted ? "body" : "");
    }
    EXPECT_EQ(server.Requests().size(), 4u);
}

// Handles are reused, connections are not: every request opens and closes its own, also to a
// server that would keep it open.
TEST_F(SharedClientTest, EveryRequestHasAConnectionOfItsOwn) {
    standin::Server server;
    server.Answer("/p", standin::Response::Ok("body"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(HttpRequest(server.Url("/p"), HttpMethod::Get, {}, {}, {}), "body");
        EXPECT_EQ(TextOf(HttpReadFile(server.Url("/p"))), "body");
    }
    EXPECT_EQ(server.Connections(), 6u);
    // The later handshakes resume the first one's session.
    EXPECT_GE(server.ResumedSessions(), 1u);
}

TEST_F(SharedClientTest, ThreadsDownloadInParallel) {
    standin::Server server;
    constexpr int kThreads = 8;
    constexpr int kEach = 12;
    for (int i = 0; i < kThreads * kEach; ++i) {
        server.Answer("/p" + std::to_string(i),
                      standin::Response::Ok(std::string(20'000 + i, 'a' + i % 26)));
    }
    std::vector<std::future<int>> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.push_back(std::async(std::launch::async, [&server, t] {
            int right = 0;
            for (int k = 0; k < kEach; ++k) {
                const int i = t * kEach + k;
                const FileDownload download =
                    HttpDownloadFile(server.Url("/p" + std::to_string(i)));
                right += download.Succeeded() &&
                         TextOf(download.body) == std::string(20'000 + i, 'a' + i % 26);
            }
            return right;
        }));
    }
    for (std::future<int>& worker : workers) {
        EXPECT_EQ(worker.get(), kEach);
    }
}

}  // namespace
