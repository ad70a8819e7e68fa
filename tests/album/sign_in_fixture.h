#pragma once

#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "album/qr_sign_in.h"
#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "app/enter_main_window.h"
#include "app/sign_in_view.h"
#include "files/temp_home.h"
#include "globals/globals.h"
#include "platform/net/tls_trust.h"
#include "platform/ui/threads.h"
#include "shell/widget_probe.h"
#include "support/album_standin.h"
#include "support/png_image.h"
#include "support/standin_server.h"
#include "support/toolkit_test_env.h"
#include "support/wechat_standin.h"

// What the hint line showed at a moment of the sign-in.
struct HintSeen {
    std::string text;
    Argb colour = 0;
    bool operator==(const HintSeen&) const = default;
};

inline void PrintTo(const HintSeen& hint, std::ostream* out) {
    *out << testing::PrintToString(hint.text) << " in colour " << std::hex << hint.colour;
}

inline const HintSeen kHintWaiting{"打开微信.右上角【扫一扫】", 0xFF000000};
inline const HintSeen kHintScanned{"用户扫码成功 等待手机确认登录", 0xFFFF0000};

// A temporary home, fresh globals, and the three outside hosts (the album service with its code
// exchange, the WeChat open platform, its long poll) each a local stand-in of its own over TLS.
// The waits between polls are recorded (with the hint line at that moment) and shortened.
class SignInTest : public TempHomeTest {
protected:
    static constexpr const char* kUuid = "061xKk0w3cGq7Y2T";
    static constexpr const char* kAppId = "wx3c1d2e4f5a6b7c8d";

    void SetUp() override {
        TempHomeTest::SetUp();
        StartHeadlessToolkit();
        ConstructGlobals();
        saved_ = {albumServiceHost, wechatOpenHost, wechatLongPollHost, wechatAppId, extraCaFile};
        extraCaFile = standin::SharedCaFile();
        albumServiceHost = album_.HostPort();
        wechatOpenHost = open_.HostPort();
        wechatLongPollHost = longPoll_.HostPort();
        wechatAppId = kAppId;
        sessionCookie.clear();
        qrPollWait = [this](int milliseconds) {
            waits_.push_back({milliseconds, Hint()});
            Delay(1);
        };
        album_.Handle(standin::kShopListPath,
                      standin::ShopPages({standin::ShopItem(Utf8(u8"潮流服饰"), "A1", "3", "128"),
                                          standin::ShopItem(Utf8(u8"茶叶老铺"), "A2", "0", "56")}));
        album_.Answer(standin::kMomentsPath,
                      standin::Response::Ok(standin::AlbumInfoAnswer(Utf8(u8"小鹿的相册")),
                                            "application/json"));
    }

    void TearDown() override {
        EXPECT_TRUE(WaitForWorkers()) << "a worker still ran before the globals went";
        qrPollWait = Delay;
        if (mainWindowHandle != 0) {
            CloseTopWindow(mainWindowHandle, true);
            mainWindowHandle = 0;
        }
        DestroyGlobals();
        sessionCookie.clear();
        std::tie(albumServiceHost, wechatOpenHost, wechatLongPollHost, wechatAppId, extraCaFile) =
            saved_;
        TempHomeTest::TearDown();
    }

    // The window with the sign-in view, as the start-up leaves it when it starts the sign-in.
    void OpenSignInView() {
        mainWindowHandle = CreateTopWindow(0, "扫码登录......", {}, {}, 260, 330, false);
        InitToolkit(0, true, {}, "", "", "微软雅黑", 13, 0, 5);
        mainWindow->BindHost(0, mainWindowHandle, {}, 0xFFFFFFFF);
        mainWindow->SetClientInsets(10, 9, -10, -11);
        ShowSignInView();
        hintAtDestroy_.reset();
        OnLabelHidden(qrHintLabel->GetHandle(), [this](const std::string& text, Argb colour) {
            hintAtDestroy_ = HintSeen{text, colour};
        });
    }

    // The sign-in thread as the start-up starts it; returns once it has ended and, when it
    // entered the main view, once the threads that started have ended too.
    void SignIn() const {
        ASSERT_TRUE(StartThread([] { RunQrSignIn(EnterMainWindow); }));
        ASSERT_TRUE(WaitForWorkers()) << "the sign-in or the main view's loaders did not end";
        ExpectEachRequestOnItsOwnHost();
    }

    // Every service got only its own requests, and the polls name the open platform as their
    // Host although they go to the long-poll host.
    void ExpectEachRequestOnItsOwnHost() const {
        for (const standin::Request& request : album_.Requests()) {
            EXPECT_TRUE(request.Path() == standin::kLoginAuthPath ||
                        request.Path() == standin::kShopListPath ||
                        request.Path() == standin::kMomentsPath)
                << request.target << " on the album service's host";
        }
        for (const standin::Request& request : open_.Requests()) {
            EXPECT_TRUE(request.Path() == standin::kQrConnectPath ||
                        request.Path().starts_with(standin::kQrImagePathPrefix))
                << request.target << " on the open platform's host";
        }
        for (const standin::Request& request : longPoll_.Requests()) {
            EXPECT_EQ(request.Path(), standin::kQrPollPath) << "on the long-poll host";
            EXPECT_EQ(request.Header("Host"), open_.HostPort());
        }
    }

    // The followed-shops status and the welcome line are the loaders' last steps.
    static bool ListsLoaded() {
        return homeStatusLabel->Text().starts_with("获取完毕") &&
               welcomeLabel().Text() != "欢迎您，";
    }

    static HintSeen Hint() { return {qrHintLabel->Text(), qrHintLabel->TextColour()}; }

    // The hint line at each wait between polls; every wait is checked to be the 2 s one.
    std::vector<HintSeen> HintsAtWaits() const {
        std::vector<HintSeen> hints;
        for (const auto& [milliseconds, hint] : waits_) {
            EXPECT_EQ(milliseconds, 2000);
            hints.push_back(hint);
        }
        return hints;
    }

    // The uuid of each poll, in order.
    std::vector<std::string> PolledUuids() const {
        std::vector<std::string> uuids;
        for (const standin::Request& request : longPoll_.Requests()) {
            uuids.push_back(standin::QueryValue(request.target, "uuid").value_or(""));
        }
        return uuids;
    }

    // The code exchange answers with these header lines and notes the hint line meanwhile.
    void ServeLoginAuth(std::vector<std::string> headerLines) {
        ServeLoginAuthInTurn({standin::LoginAuthAnswer(std::move(headerLines))});
    }

    // The code exchange answers these in turn (the last repeats) and notes the hint line
    // meanwhile, in a record begun afresh.
    void ServeLoginAuthInTurn(std::vector<standin::Response> answers) {
        {
            std::lock_guard lock(mutex_);
            hintsAtExchange_.clear();
        }
        album_.Handle(standin::kLoginAuthPath, [this, answer = standin::InTurn(std::move(answers))](
                                                   const standin::Request& request) {
            const HintSeen hint = Hint();
            {
                std::lock_guard lock(mutex_);
                hintsAtExchange_.push_back(hint);
            }
            return answer(request);
        });
    }

    void ServeWechat(const standin::WechatScript& script) {
        standin::ServeWechat(open_, longPoll_, script);
    }

    // What the three hosts received for the path, host by host.
    std::vector<standin::Request> RequestsTo(const std::string& path) const {
        std::vector<standin::Request> found;
        for (const standin::Server* host : {&album_, &open_, &longPoll_}) {
            for (const standin::Request& request : host->Requests()) {
                if (request.Path() == path) {
                    found.push_back(request);
                }
            }
        }
        return found;
    }

    // A fresh start for the next case or run within one test: no window, new globals, and the
    // records of the hosts and of the waits emptied.
    void Afresh() {
        CloseTopWindow(mainWindowHandle, true);
        mainWindowHandle = 0;
        DestroyGlobals();
        ConstructGlobals();
        for (standin::Server* host : {&album_, &open_, &longPoll_}) {
            host->ClearRequests();
        }
        waits_.clear();
    }

    // The hint line at each code exchange.
    std::vector<HintSeen> HintsAtExchange() const {
        std::lock_guard lock(mutex_);
        return hintsAtExchange_;
    }

    // What the hint line showed last when the sign-in view made way for the main view; nothing
    // while it stands. Only for a view opened by OpenSignInView.
    const std::optional<HintSeen>& HintAtDestroy() const { return hintAtDestroy_; }

    // Several sign-ins may run in one test, each slow on a loaded machine under a sanitizer, so
    // the stand-ins stop by themselves only after a generous bound for the whole test.
    static constexpr long kStandinLifetimeMs = 300'000;
    standin::Server album_{{.lifetimeMs = kStandinLifetimeMs}};
    standin::Server open_{{.lifetimeMs = kStandinLifetimeMs}};
    standin::Server longPoll_{{.lifetimeMs = kStandinLifetimeMs}};
    // Each wait between polls: its length and the hint line then. Written by the sign-in
    // thread, read once it has ended.
    std::vector<std::pair<int, HintSeen>> waits_;

private:
    mutable std::mutex mutex_;
    std::vector<HintSeen> hintsAtExchange_;
    // Written and read on the UI thread.
    std::optional<HintSeen> hintAtDestroy_;
    std::tuple<std::string, std::string, std::string, std::string, std::string> saved_;
};
