#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "app/startup.h"
#include "app/window_centring.h"
#include "files/temp_home.h"
#include "globals/globals.h"
#include "platform/net/tls_trust.h"
#include "platform/ui/desktop.h"
#include "platform/ui/timer.h"
#include "shell/widget_probe.h"
#include "support/album_standin.h"
#include "support/standin_server.h"
#include "support/toolkit_test_env.h"
#include "support/wechat_standin.h"

namespace {

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

Rect RectOf(const Control& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// What the window showed once it was on screen.
struct Seen {
    bool shown = false;
    std::string title;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool signInControls = false;
    Rect qrBox{}, autoLogin{}, hint{};
    bool qrBoxEmpty = false;
    std::string autoLoginText, hintText;
    bool autoLoginTicked = false;
    bool mainView = false;
    int currentTab = 0;
    std::string cookie;
};

class StartupTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        StartHeadlessToolkit();
        ConstructGlobals();
        // The threads the start-up starts talk to a local stand-in: the sign-in ends at its
        // first poll, the main view's loaders find no shop and an album name.
        extraCaFile = standin::SharedCaFile();
        albumServiceHost = wechatOpenHost = wechatLongPollHost = services_.HostPort();
        services_.Answer(standin::kQrPollPath, standin::PollAnswer("400"));
        services_.Handle(standin::kShopListPath, standin::ShopPages({}));
        services_.Answer(standin::kMomentsPath,
                         standin::Response::Ok(standin::AlbumInfoAnswer("album")));
    }
    void TearDown() override {
        DestroyGlobals();
        TempHomeTest::TearDown();
    }

    // Runs the start-up; a timer looks at the window once it is shown and the threads the
    // start-up started are done with the globals, then closes it, which ends the message loop.
    Seen RunStartupAndLook() {
        services_.ClearRequests();
        Seen seen;
        Timer probe;
        int ticks = 0;
        probe.Start(20, [&] {
            ++ticks;
            if (!(mainWindow->IsVisible() && ThreadsDone()) && ticks < 1500) {
                return;
            }
            probe.Stop();
            Look(seen);
            CloseTopWindow(mainWindowHandle, false);
        });
        EXPECT_EQ(RunStartup(), 0);
        return seen;
    }

    // The sign-in touches no global after its poll (the page has no QR image, so the box stays
    // empty); the loaders' last steps are their labels.
    bool ThreadsDone() const {
        if (!mainTabs->IsCreated()) {
            return services_.Requests().size() == 2;
        }
        return !homeStatusLabel->Text().empty() && welcomeLabel().Text() != "欢迎您，";
    }

    static void Look(Seen& seen) {
        seen.shown = mainWindow->IsVisible();
        seen.title = mainWindow->Title();
        seen.width = mainWindow->Width();
        seen.height = mainWindow->Height();
        seen.left = mainWindow->Left();
        seen.top = mainWindow->Top();
        seen.signInControls =
            qrImageBox->IsCreated() || autoLoginCheckBox->IsCreated() || qrHintLabel->IsCreated();
        seen.qrBox = RectOf(*qrImageBox);
        seen.autoLogin = RectOf(*autoLoginCheckBox);
        seen.hint = RectOf(*qrHintLabel);
        seen.qrBoxEmpty = qrImageBox->Image().empty();
        seen.autoLoginText = autoLoginCheckBox->Text();
        seen.hintText = qrHintLabel->Text();
        seen.autoLoginTicked = autoLoginCheckBox->Checked();
        seen.mainView = mainTabs->IsCreated() && statusBarLabel->IsCreated();
        seen.currentTab = seen.mainView ? mainTabs->GetCurrentTab() : 0;
        seen.cookie = sessionCookie;
    }

    void WriteSessionFile(const std::string& text) {
        std::filesystem::create_directories(home() / "Documents");
        std::ofstream(home() / "Documents" / "cookie.dat", std::ios::binary) << text;
    }

    standin::Server services_;
};

}  // namespace

TEST_F(StartupTest, ChoosesTheViewByTheStoredSession) {
    struct Case {
        const char* name;
        std::optional<std::string> sessionFile;
        bool mainView;
    };
    const std::vector<Case> cases = {
        {"no session file", {}, false},
        {"a file without the marker", "sid=1; Token=2", false},
        {"a plain file holding token", "sid=abc; token=xyz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(home() / "Documents");
        if (c.sessionFile) {
            WriteSessionFile(*c.sessionFile);
        }
        sessionCookie = "before";
        DestroyGlobals();
        ConstructGlobals();

        const Seen seen = RunStartupAndLook();

        ASSERT_TRUE(seen.shown);
        if (c.mainView) {
            EXPECT_EQ(seen.title, "Pelvane工具");
            EXPECT_EQ(seen.width, 1200);
            EXPECT_EQ(seen.height, 700);
            EXPECT_EQ(seen.left, CentredPosition(GetScreenWidth(), 1200));
            EXPECT_EQ(seen.top, CentredPosition(GetScreenHeight(), 700));
            EXPECT_TRUE(seen.mainView);
            EXPECT_EQ(seen.currentTab, 1);
            EXPECT_FALSE(seen.signInControls);
            EXPECT_EQ(seen.cookie, *c.sessionFile);
        } else {
            EXPECT_EQ(seen.title, "扫码登录......");
            EXPECT_EQ(seen.width, 260);
            EXPECT_EQ(seen.height, 330);
            EXPECT_FALSE(seen.mainView);
            EXPECT_EQ(seen.qrBox, (Rect{20, 40, 200, 200}));
            EXPECT_TRUE(seen.qrBoxEmpty);
            EXPECT_EQ(seen.autoLogin, (Rect{60, 245, 120, 20}));
            EXPECT_EQ(seen.autoLoginText, "是否自动登录");
            EXPECT_TRUE(seen.autoLoginTicked);
            EXPECT_EQ(seen.hint, (Rect{20, 270, 200, 20}));
            EXPECT_EQ(seen.hintText, "打开微信.右上角【扫一扫】");
            EXPECT_EQ(seen.cookie, "before");
        }
    }
}
