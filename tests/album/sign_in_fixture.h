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
#include "album/worker_wait.h"
#include "app/enter_main_window.h"
#include "app/sign_in_view.h"
#include "files/temp_home.h"
#include "globals/globals.h"
#include "platform/net/tls_trust.h"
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

// A temporary home, fresh globals, and every outside service (WeChat pages, code exchange,
// album service) one local stand-in over TLS. The waits between polls are recorded (with the
// hint line at that moment) and shortened.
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
        albumServiceHost = wechatOpenHost = wechatLongPollHost = server_.HostPort();
        wechatAppId = kAppId;
        sessionCookie.clear();
        qrPollWait = [this](int milliseconds) {
            waits_.push_back({milliseconds, Hint()});
            Delay(1);
        };
        server_.Handle(
            standin::kShopListPath,
            standin::ShopPages({standin::ShopItem(Utf8(u8"潮流服饰"), "A1", "3", "128"),
                                standin::ShopItem(Utf8(u8"茶叶老铺"), "A2", "0", "56")}));
        server_.Answer(standin::kMomentsPath,
                       standin::Response::Ok(standin::AlbumInfoAnswer(Utf8(u8"小鹿的相册")),
                                             "application/json"));
    }

    void TearDown() override {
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
    static void OpenSignInView() {
        mainWindowHandle = CreateTopWindow(0, "扫码登录......", {}, {}, 260, 330, false);
        InitToolkit(0, true, {}, "", "", "微软雅黑", 13, 0, 5);
        mainWindow->BindHost(0, mainWindowHandle, {}, 0xFFFFFFFF);
        mainWindow->SetClientInsets(10, 9, -10, -11);
        ShowSignInView();
    }

    // The sign-in thread's body as the start-up runs it, on a worker; returns once it has
    // ended and, when it entered the main view, once the shops and the welcome line are in.
    static void SignIn() {
        RunOnWorker([] { RunQrSignIn(EnterMainWindow); });
        if (mainTabs->IsCreated()) {
            ASSERT_TRUE(WaitUntil([] { return ListsLoaded(); })) << "the main view's loaders";
        }
    }

    // The followed-shops status and the welcome line are the loaders' last steps.
    static bool ListsLoaded() {
        return homeStatusLabel->Text().starts_with("获取完毕") &&
               welcomeLabel().Text() != "欢迎您，";
    }

    static HintSeen Hint() { return {qrHintLabel->Text(), qrHintLabel->TextColour()}; }

    // The code exchange answers with these header lines and notes the hint line meanwhile.
    void ServeLoginAuth(std::vector<std::string> headerLines) {
        standin::Response answer = standin::Response::Ok("<html><body>ok</body></html>");
        answer.headerLines.insert(answer.headerLines.end(), headerLines.begin(), headerLines.end());
        server_.Handle(standin::kLoginAuthPath, [this, answer](const standin::Request&) {
            const HintSeen hint = Hint();
            std::lock_guard lock(mutex_);
            hintAtExchange_ = hint;
            return answer;
        });
    }

    std::vector<standin::Request> RequestsTo(const std::string& path) const {
        std::vector<standin::Request> found;
        for (const standin::Request& request : server_.Requests()) {
            if (request.Path() == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    std::optional<HintSeen> HintAtExchange() const {
        std::lock_guard lock(mutex_);
        return hintAtExchange_;
    }

    standin::Server server_;
    // Each wait between polls: its length and the hint line then. Written by the sign-in
    // thread, read once it has ended.
    std::vector<std::pair<int, HintSeen>> waits_;

private:
    mutable std::mutex mutex_;
    std::optional<HintSeen> hintAtExchange_;
    std::tuple<std::string, std::string, std::string, std::string, std::string> saved_;
};
