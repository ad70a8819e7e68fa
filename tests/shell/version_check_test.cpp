#include "shell/version_check.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "globals/globals.h"
#include "platform/net/tls_trust.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "shell/main_view_fixture.h"
#include "shell/update_page.h"
#include "support/standin_server.h"
#include "support/test_authority.h"

namespace {

// The version page as the makers publish it (UTF-8).
std::string Page(std::string_view version, std::string_view link) {
    // The version sits between the "【p" and "p】" markers and the link between the second pair of 【
    // 】 brackets, so the cases can vary each of them on its own.
    return Utf8(u8"<html>最新版本【p") + std::string(version) + Utf8(u8"p】 最新版本下载链接【") +
           std::string(link) + Utf8(u8"】</html>");
}

// The version page on the stand-in over TLS; every prompt and every opened address recorded.
class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This thread becomes the UI thread; the check runs on another.
        ASSERT_TRUE(StartHeadlessToolkit());
        // These globals are shared with the other tests in the process, so they are saved here and
        // put back in TearDown.
        savedUrl_ = updatePageUrl;
        savedCaFile_ = extraCaFile;
        savedHandle_ = mainWindowHandle;
        extraCaFile = standin::SharedCaFile();
        updatePageUrl = server_.Url("/s/version");
        // An arbitrary value; the test expects to see it again as the prompt's owner.
        mainWindowHandle = 4711;
        // The answer returned plays the part of the user's click; the request is copied under the
        // lock because the call comes from the check's thread.
        SetMsgBoxAnswerer([this](const MsgBoxRequest& request) {
            const std::lock_guard lock(mutex_);
            prompts_.push_back(request);
            return answer_;
        });
        SetOpenUrlHandler([this](std::string_view target) {
            const std::lock_guard lock(mutex_);
            opened_.emplace_back(target);
        });
    }

    // Clearing both callbacks first keeps a later check from calling into a destroyed fixture.
    void TearDown() override {
        SetMsgBoxAnswerer({});
        SetOpenUrlHandler({});
        updatePageUrl = savedUrl_;
        extraCaFile = savedCaFile_;
        mainWindowHandle = savedHandle_;
    }

    // Runs the check on a worker thread, as the main view does, and waits for it to end.
    static void RunCheck() { std::thread(RunUpdateCheck).join(); }

    standin::Server server_;
    std::mutex mutex_;
    // Cancel by default, so a prompt opens nothing unless a case asks for OK.
    int answer_ = kMsgBoxIdCancel;
    std::vector<MsgBoxRequest> prompts_;
    std::vector<std::string> opened_;

private:
    std::string savedUrl_;
    std::string savedCaFile_;
    Handle savedHandle_ = 0;
};

// A different published version prompts, even a lower one; only OK then opens the link, and a page
// without markers shows nothing.
TEST_F(VersionCheckTest, PromptsForAnyOtherVersionAndOpensTheLinkOnConfirm) {
    struct Case {
        const char* name;
        std::string page;
        int answer;
        const char* prompt;  // nullptr: no prompt
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"same version", Page("210201", "https://dl.test/new"), kMsgBoxIdOk, nullptr, {}},
        {"higher, confirmed",
         Page("210315", "https://dl.test/new"),
         kMsgBoxIdOk,
         "本地版本为：   210201\r\n最新版本为：   210315\r\n\r\n是否打开下载网址更新",
         {"https://dl.test/new"}},
        {"higher, cancelled",
         Page("210315", "https://dl.test/new"),
         kMsgBoxIdCancel,
         "本地版本为：   210201\r\n最新版本为：   210315\r\n\r\n是否打开下载网址更新",
         {}},
        {"lower",
         Page("200101", "https://dl.test/old"),
         kMsgBoxIdOk,
         "本地版本为：   210201\r\n最新版本为：   200101\r\n\r\n是否打开下载网址更新",
         {"https://dl.test/old"}},
        {"markers twice: the first count",
         Page("210301", "https://dl.test/a") + Page("210401", "https://dl.test/b"),
         kMsgBoxIdOk,
         "本地版本为：   210201\r\n最新版本为：   210301\r\n\r\n是否打开下载网址更新",
         {"https://dl.test/a"}},
        {"no markers", "<html>nothing published</html>", kMsgBoxIdOk, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture outlives each case, so the answer, the request log and the records are all
        // reset before every run.
        server_.Answer("/s/version", standin::Response::Ok(c.page));
        server_.ClearRequests();
        prompts_.clear();
        opened_.clear();
        answer_ = c.answer;

        RunCheck();

        // Two fetches every time, whether or not a prompt follows.
        EXPECT_EQ(server_.Requests().size(), 2u);
        if (c.prompt == nullptr) {
            EXPECT_TRUE(prompts_.empty());
        } else {
            ASSERT_EQ(prompts_.size(), 1u);
            const MsgBoxRequest& prompt = prompts_[0];
            EXPECT_EQ(prompt.text, c.prompt);
            EXPECT_EQ(prompt.owner, 4711u);
            EXPECT_EQ(prompt.buttonSet, kMsgBoxButtonsOkCancel);
            EXPECT_EQ(prompt.title, "提示");
            EXPECT_EQ(prompt.icon, 0);
            // Cancel as the default button, with the prompt raised off the UI thread from the
            // worker.
            EXPECT_EQ(prompt.defaultButton, kMsgBoxIdCancel);
            EXPECT_FALSE(prompt.onUiThread);
        }
        EXPECT_EQ(opened_, c.opened);
    }
}

TEST_F(VersionCheckTest, VersionComesFromTheFirstAnswerAndTheLinkFromTheSecond) {
    // InTurn hands out the two answers in order, which shows which of the two fetches each value
    // is taken from.
    server_.Handle("/s/version",
                   standin::InTurn({standin::Response::Ok(Page("210401", "https://dl.test/1")),
                                    standin::Response::Ok(Page("210402", "https://dl.test/2"))}));
    answer_ = kMsgBoxIdOk;

    RunCheck();

    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_NE(prompts_[0].text.find("210401"), std::string::npos);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://dl.test/2"});
}

TEST_F(VersionCheckTest, FailedFetchesShowNothing) {
    struct Case {
        const char* name;
        std::vector<standin::Response> answers;
        std::vector<std::string> opened;
    };
    // cut is a page answer with cutAt set to 5; the cases place it first, alone, or second.
    standin::Response cut = standin::Response::Ok(Page("210999", "https://dl.test/x"));
    cut.cutAt = 5;
    const Case cases[] = {
        // The second request goes out all the same.
        {"first fails", {cut, standin::Response::Ok(Page("210999", "https://dl.test/x"))}, {}},
        {"both fail", {cut}, {}},
        // The version stands; the link is empty and is opened as it is.
        {"second fails", {standin::Response::Ok(Page("210999", "https://dl.test/x")), cut}, {""}},
    };
    answer_ = kMsgBoxIdOk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Handle("/s/version", standin::InTurn(c.answers));
        server_.ClearRequests();
        prompts_.clear();
        opened_.clear();

        RunCheck();

        EXPECT_EQ(server_.Requests().size(), 2u);
        // With OK as the answer, each prompt opens exactly one address, so prompt and open counts
        // match: one in "second fails", none otherwise.
        EXPECT_EQ(prompts_.size(), c.opened.size());
        EXPECT_EQ(opened_, c.opened);
    }
}

TEST_F(VersionCheckTest, NoNetworkShowsNothing) {
    // A port with nothing listening, and then an empty URL; neither may lead to a prompt or an
    // opened address.
    const standin::ClosedPort closed;
    updatePageUrl = "https://127.0.0.1:" + std::to_string(closed.Port()) + "/s/version";
    RunCheck();
    updatePageUrl.clear();
    RunCheck();
    EXPECT_TRUE(prompts_.empty());
    EXPECT_TRUE(opened_.empty());
}

// Building the main view starts the check on a worker thread of its own.
class MainViewVersionCheckTest : public MainViewTest {};

TEST_F(MainViewVersionCheckTest, BuildingTheMainViewStartsTheCheck) {
    standin::Server server;
    server.Answer("/s/version", standin::Response::Ok(Page("210315", "https://dl.test/new")));
    const std::string savedUrl = updatePageUrl;
    const std::string savedCaFile = extraCaFile;
    extraCaFile = standin::SharedCaFile();
    updatePageUrl = server.Url("/s/version");
    // Shared with the answerer, which runs on the check's thread.
    const auto prompted = std::make_shared<std::promise<MsgBoxRequest>>();
    std::future<MsgBoxRequest> prompt = prompted->get_future();
    SetMsgBoxAnswerer([prompted](const MsgBoxRequest& request) {
        prompted->set_value(request);
        return kMsgBoxIdCancel;
    });

    BuildMainView();

    // The check runs on its own thread here, so the test waits for the first prompt, for at most
    // 30 seconds.
    ASSERT_EQ(prompt.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const MsgBoxRequest request = prompt.get();
    // Detaching the answerer stops any later prompt from reaching the promise.
    SetMsgBoxAnswerer({});
    EXPECT_EQ(request.owner, mainWindowHandle);
    EXPECT_FALSE(request.onUiThread);
    EXPECT_EQ(server.Requests().size(), 2u);
    updatePageUrl = savedUrl;
    extraCaFile = savedCaFile;
}

}  // namespace
