#include <algorithm>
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
#include "platform/ui/threads.h"
#include "platform/ui/timer.h"
#include "shell/widget_probe.h"
#include "support/album_standin.h"
#include "support/standin_server.h"
#include "support/toolkit_test_env.h"
#include "support/wechat_standin.h"

namespace {

// Position and size of a control; the defaulted == compares all four fields, so a whole box is
// checked in one expectation.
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
    // True when any one of the QR box, the tick box or the hint line exists; the main view must
    // have none of them.
    bool signInControls = false;
    Rect qrBox{}, autoLogin{}, hint{};
    bool qrBoxEmpty = false;
    std::string autoLoginText, hintText;
    bool autoLoginTicked = false;
    // Needs both the tabs and the status bar; currentTab is read only then and stays 0 otherwise.
    bool mainView = false;
    int currentTab = 0;
    std::string cookie;
    // The paths each host received, once the threads the start-up started had ended.
    std::vector<std::string> albumPaths, openPaths, longPollPaths;
};

// The request paths in the order the host recorded them, without query or headers.
std::vector<std::string> PathsOf(const standin::Server& host) {
    std::vector<std::string> paths;
    for (const standin::Request& request : host.Requests()) {
        paths.push_back(request.Path());
    }
    return paths;
}

class StartupTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        StartHeadlessToolkit();
        ConstructGlobals();
        // The threads the start-up starts talk to local stand-ins, one per outside host: the
        // sign-in ends at its first poll, the main view's loaders find no shop and an album
        // name.
        extraCaFile = standin::SharedCaFile();
        albumServiceHost = album_.HostPort();
        wechatOpenHost = open_.HostPort();
        wechatLongPollHost = longPoll_.HostPort();
        longPoll_.Answer(standin::kQrPollPath, standin::PollAnswer("400"));
        album_.Handle(standin::kShopListPath, standin::ShopPages({}));
        album_.Answer(standin::kMomentsPath,
                      standin::Response::Ok(standin::AlbumInfoAnswer("album")));
    }
    // Waits for every started thread before the globals go, so no worker is still using them.
    void TearDown() override {
        EXPECT_TRUE(WaitForWorkers());
        DestroyGlobals();
        TempHomeTest::TearDown();
    }

    // Runs the start-up; a timer looks at the window once it is shown and the threads the
    // start-up started have ended, then closes it, which ends the message loop.
    Seen RunStartupAndLook() {
        // Each case in one test runs its own start-up, so the records are emptied first and hold
        // only that run's requests.
        for (standin::Server* host : {&album_, &open_, &longPoll_}) {
            host->ClearRequests();
        }
        Seen seen;
        Timer probe;
        int ticks = 0;
        // 3000 ticks of 20 ms bound the wait at about 60 s; past that the timer looks anyway, so a
        // stuck start-up fails on the recorded fields instead of hanging the loop.
        probe.Start(20, [&] {
            ++ticks;
            if (!(mainWindow->IsVisible() && RunningThreads() == 0) && ticks < 3000) {
                return;
            }
            probe.Stop();
            Look(seen);
            CloseTopWindow(mainWindowHandle, false);
        });
        EXPECT_EQ(RunStartup(), 0);
        // The timer waited for the threads only when it did not time out; this wait makes the path
        // records final before they are copied.
        EXPECT_TRUE(WaitForWorkers());
        seen.albumPaths = PathsOf(album_);
        seen.openPaths = PathsOf(open_);
        seen.longPollPaths = PathsOf(longPoll_);
        return seen;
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

    // Binary mode writes the text byte for byte, so the cookie read back can equal the exact
    // string.
    void WriteSessionFile(const std::string& text) {
        std::filesystem::create_directories(home() / "Documents");
        std::ofstream(home() / "Documents" / "cookie.dat", std::ios::binary) << text;
    }

    standin::Server album_;
    standin::Server open_;
    standin::Server longPoll_;
};

}  // namespace

TEST_F(StartupTest, ChoosesTheViewByTheStoredSession) {
    struct Case {
        const char* name;
        std::optional<std::string> sessionFile;
        bool mainView;
    };
    // Only the lowercase "token" case opens the main view; "Token" alone counts as no session.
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
        // A value no file holds: the sign-in cases expect it untouched, the main-view case expects
        // it replaced by the file's text.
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
            // The two loaders, in either order, and nothing of the sign-in.
            std::vector<std::string> albumPaths = seen.albumPaths;
            std::sort(albumPaths.begin(), albumPaths.end());
            EXPECT_EQ(albumPaths,
                      (std::vector<std::string>{standin::kMomentsPath, standin::kShopListPath}));
            EXPECT_TRUE(seen.openPaths.empty());
            EXPECT_TRUE(seen.longPollPaths.empty());
        } else {
            EXPECT_EQ(seen.title, "扫码登录......");
            EXPECT_EQ(seen.width, 260);
            EXPECT_EQ(seen.height, 330);
            EXPECT_FALSE(seen.mainView);
            // Traced from the rects: the QR box spans y 40–240, the tick box 245–265 and the hint
            // 270–290, so each sits below the one before without overlap.
            EXPECT_EQ(seen.qrBox, (Rect{20, 40, 200, 200}));
            EXPECT_TRUE(seen.qrBoxEmpty);
            EXPECT_EQ(seen.autoLogin, (Rect{60, 245, 120, 20}));
            EXPECT_EQ(seen.autoLoginText, "是否自动登录");
            EXPECT_TRUE(seen.autoLoginTicked);
            EXPECT_EQ(seen.hint, (Rect{20, 270, 200, 20}));
            EXPECT_EQ(seen.hintText, "打开微信.右上角【扫一扫】");
            EXPECT_EQ(seen.cookie, "before");
            // The page from the open platform, the poll from the long-poll host (which
            // refuses it), nothing from the album service.
            EXPECT_TRUE(seen.albumPaths.empty());
            EXPECT_EQ(seen.openPaths, std::vector<std::string>{standin::kQrConnectPath});
            EXPECT_EQ(seen.longPollPaths, std::vector<std::string>{standin::kQrPollPath});
        }
    }
}
