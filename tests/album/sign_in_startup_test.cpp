#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "album/sign_in_fixture.h"
#include "app/startup.h"
#include "platform/ui/threads.h"
#include "platform/ui/timer.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kComAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
const std::string kAlbumAgent =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";
const std::string kPhoneAgent =
    "User-Agent: Mozilla/5.0 (iPhone; CPU iPhone OS 12_2 like Mac OS X) AppleWebKit/605.1.15 "
    "(KHTML, like Gecko) Mobile/15E148 MicroMessenger/7.0.0(0x17000024) NetType/WIFI "
    "Language/zh_CN";
const std::string kCookie = "token=9f8e7d; uid=10086";

// The request line (its 13-digit timestamp, when it has one, as "{t}") and the header lines.
Lines Wire(const standin::Request& request) {
    std::string line = request.RequestLine();
    const std::size_t stamp = line.find("&_=");
    if (stamp != std::string::npos) {
        const std::size_t digits = stamp + 3;
        const std::size_t end = line.find(' ', digits);
        const bool thirteenDigits =
            end - digits == 13 && std::all_of(line.begin() + static_cast<long>(digits),
                                              line.begin() + static_cast<long>(end),
                                              [](char c) { return c >= '0' && c <= '9'; });
        line.replace(digits, end - digits, thirteenDigits ? "{t}" : "{not a timestamp}");
    }
    Lines wire{line};
    wire.insert(wire.end(), request.headerLines.begin(), request.headerLines.end());
    return wire;
}

class SignInStartupTest : public SignInTest {
protected:
    // What the main view showed once its lists were in.
    struct MainViewSeen {
        bool listed = false;
        std::string title;
        int width = 0;
        int height = 0;
        Lines shopNames;
        std::string status;
        std::string welcome;
    };

    // Runs the start-up until the main view is in and every thread the start-up started has
    // ended, looks at it and closes the window; listed is false when the shops and the welcome
    // line were not in by then (or the deadline passed first).
    static MainViewSeen RunStartupUntilListed() {
        MainViewSeen seen;
        int ticks = 0;
        Timer probe;
        probe.Start(20, [&] {
            const bool done = mainTabs->IsCreated() && RunningThreads() == 0;
            if (!done && ++ticks < 3000) {
                return;
            }
            probe.Stop();
            seen.listed = done && ListsLoaded();
            seen.title = mainWindow->Title();
            seen.width = mainWindow->Width();
            seen.height = mainWindow->Height();
            for (int row = 1; row <= followedShopsList().ItemCount(); ++row) {
                seen.shopNames.push_back(followedShopsList().GetItemText(row, 1));
            }
            seen.status = homeStatusLabel->Text();
            seen.welcome = welcomeLabel().Text();
            CloseTopWindow(mainWindowHandle, false);
        });
        EXPECT_EQ(RunStartup(), 0);
        mainWindowHandle = 0;
        EXPECT_TRUE(WaitForWorkers());
        return seen;
    }

    // A new start after the one before ended: it finds the stored session and opens the main
    // view with that cookie, asking the open platform for nothing.
    void ExpectTheNextStartOpensTheMainView() {
        Afresh();
        sessionCookie.clear();

        ExpectListedMainView(RunStartupUntilListed());

        EXPECT_EQ(sessionCookie, kCookie);
        EXPECT_TRUE(waits_.empty());
        EXPECT_TRUE(open_.Requests().empty());
        EXPECT_TRUE(longPoll_.Requests().empty());
    }

    // A sign-in, an end and a new start with this entry in user-dirs.dirs.
    void ExpectTheSessionKeptWithDocumentsAt(const std::string& userDirsEntry);

    static void ExpectListedMainView(const MainViewSeen& seen) {
        EXPECT_TRUE(seen.listed);
        EXPECT_EQ(seen.title, "Pelvane工具");
        EXPECT_EQ(seen.width, 1200);
        EXPECT_EQ(seen.height, 700);
        EXPECT_EQ(seen.shopNames, (Lines{"潮流服饰", "茶叶老铺"}));
        EXPECT_EQ(seen.status, "获取完毕.共获取商户 2 个");
        EXPECT_EQ(seen.welcome, "欢迎您，小鹿的相册");
    }

    // The album requests of the main view's two loaders, by path.
    Lines LoaderWire(const standin::Request& request) const {
        const std::string host = "Host: " + album_.HostPort();
        return Lines{request.Path() == standin::kShopListPath
                         ? "GET /service/album/get_album_list.jsp?act=attention&search_value="
                           "&page_index=1&tag_id=&_={t} HTTP/1.1"
                         : "GET /album/moments?&searchValue=&searchImg=&requestDataType=&_={t} "
                           "HTTP/1.1",
                     host,
                     "Connection: close",
                     kAlbumAgent,
                     "Accept: text/html, application/xhtml+xml, */*",
                     "Accept-Encoding: gbk, GB2312",
                     "Accept-Language: zh-cn",
                     "Cache-Control: no-cache",
                     "Cookie: " + kCookie};
    }

    // The page, the probe and the picture on the open platform's host; the polls on the
    // long-poll host, naming the open platform in their Host line; the code exchange on the
    // album service's host.
    std::vector<Lines> OpenPlatformWire() const {
        const std::string pageTarget =
            "/connect/qrconnect?appid=wx3c1d2e4f5a6b7c8d&scope=snsapi_login&redirect_uri=http://" +
            album_.HostPort() +
            "/service/mp/pc_login_auth.jsp&state=5208164739206418&login_type=jssdk"
            "&self_redirect=default&styletype=&sizetype=&bgcolor=&rst=&style=white";
        const std::string imageTarget = "/connect/qrcode/" + std::string(kUuid);
        return {
            Plain(open_, pageTarget), QrWeb(open_, imageTarget),
            Lines{"GET " + imageTarget + " HTTP/1.0", "Host: " + open_.HostPort(),
                  "Connection: close",
                  "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)", "Accept: */*"}};
    }

    std::vector<Lines> LongPollWire(int polls) const {
        return std::vector<Lines>(
            static_cast<std::size_t>(polls),
            QrWeb(longPoll_, "/connect/l/qrconnect?uuid=" + std::string(kUuid)));
    }

    Lines LoginAuthWire() const {
        return Plain(album_, "/service/mp/pc_login_auth.jsp?code=0a1b2c&state=5208164739206418");
    }

private:
    // A request with the WeChat page headers; their Host line always names the open platform.
    Lines QrWeb(const standin::Server& host, const std::string& target) const {
        return Lines{"GET " + target + " HTTP/1.1",
                     "Host: " + open_.HostPort(),
                     "Connection: Keep-Alive",
                     "Content-Type: text/plain; Charset=UTF-8",
                     "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                     "Accept-Language: zh-cn",
                     kPhoneAgent,
                     "Referer: https://" + host.HostPort() + target};
    }

    static Lines Plain(const standin::Server& host, const std::string& target) {
        return Lines{"GET " + target + " HTTP/1.1",
                     "Host: " + host.HostPort(),
                     "Accept: */*",
                     "Referer: https://" + host.HostPort() + target,
                     "Accept-Language: zh-cn",
                     kComAgent};
    }
};

// Each request as its host received it, in order.
void ExpectWire(const std::vector<standin::Request>& requests, const std::vector<Lines>& wire) {
    ASSERT_EQ(requests.size(), wire.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(Wire(requests[i]), wire[i]) << "request " << i + 1;
    }
}

TEST_F(SignInStartupTest, SignsInFromTheStartAndTheNextStartUsesTheStoredSession) {
    ServeWechat({.uuid = kUuid,
                 .polls = {standin::PollAnswer("408"), standin::PollAnswer("408"),
                           standin::PollAnswer("404"), standin::PollAnswer("404"),
                           standin::PollAnswer("405", "0a1b2c")}});
    ServeLoginAuth({"Set-Cookie: token=9f8e7d; Path=/; HttpOnly", "Set-Cookie: uid=10086; Path=/"});

    ExpectListedMainView(RunStartupUntilListed());

    EXPECT_EQ(HintsAtWaits(),
              (std::vector<HintSeen>{kHintWaiting, kHintWaiting, kHintScanned, kHintScanned}));
    // The code is exchanged before the hint says "登录成功".
    EXPECT_EQ(HintsAtExchange(), std::vector<HintSeen>{kHintScanned});
    EXPECT_EQ(sessionCookie, kCookie);

    // Every request as its own host received it: the sign-in's in order, then the loaders'.
    ExpectWire(open_.Requests(), OpenPlatformWire());
    ExpectWire(longPoll_.Requests(), LongPollWire(5));
    std::vector<standin::Request> album = album_.Requests();
    ASSERT_EQ(album.size(), 3u);
    EXPECT_EQ(Wire(album[0]), LoginAuthWire());
    for (std::size_t i = 1; i < album.size(); ++i) {
        EXPECT_EQ(Wire(album[i]), LoaderWire(album[i])) << "request " << i + 1;
    }
    EXPECT_NE(album[1].Path(), album[2].Path());

    ExpectTheNextStartOpensTheMainView();
    album = album_.Requests();
    ASSERT_EQ(album.size(), 2u);
    for (const standin::Request& request : album) {
        EXPECT_EQ(Wire(request), LoaderWire(request));
    }
}

// Where the documents folder cannot hold the session and the settings, they are kept where the
// program can name and make a folder, so a sign-in still holds at the next start.
void SignInStartupTest::ExpectTheSessionKeptWithDocumentsAt(const std::string& userDirsEntry) {
    std::filesystem::create_directories(home() / ".config");
    std::ofstream(home() / ".config" / "user-dirs.dirs") << userDirsEntry;
    ServeWechat({.uuid = kUuid, .polls = {standin::PollAnswer("405", "0a1b2c")}});
    ServeLoginAuth({"Set-Cookie: token=9f8e7d; Path=/; HttpOnly", "Set-Cookie: uid=10086; Path=/"});

    ExpectListedMainView(RunStartupUntilListed());
    EXPECT_EQ(sessionCookie, kCookie);

    ExpectTheNextStartOpensTheMainView();
    const std::filesystem::path kept = home() / ".local/share/pelvane";
    for (const char8_t* name : {u8"cookie.dat", u8"zy配置.ini", u8"ss配置.ini"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(kept / name)) << Utf8(name);
    }
}

TEST_F(SignInStartupTest, ADocumentsFolderGbkCannotNameStillKeepsTheSessionForTheNextStart) {
    ExpectTheSessionKeptWithDocumentsAt(Utf8(u8"XDG_DOCUMENTS_DIR=\"$HOME/문서\"\n"));
}

TEST_F(SignInStartupTest, ADocumentsFolderThatCannotBeMadeStillKeepsTheSessionForTheNextStart) {
    std::ofstream(home() / "notes") << "a file where a folder is named";
    ExpectTheSessionKeptWithDocumentsAt("XDG_DOCUMENTS_DIR=\"$HOME/notes/Documents\"\n");
}

}  // namespace
