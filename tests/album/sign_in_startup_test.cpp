#include <algorithm>
#include <string>
#include <vector>

#include "album/sign_in_fixture.h"
#include "app/startup.h"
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

    // Runs the start-up until the main view lists the shops and greets the user, looks at it
    // and closes the window; listed stays false when that did not happen within the deadline.
    static MainViewSeen RunStartupUntilListed() {
        MainViewSeen seen;
        int ticks = 0;
        Timer probe;
        probe.Start(20, [&] {
            seen.listed = mainTabs->IsCreated() && ListsLoaded();
            if (!seen.listed && ++ticks < 3000) {
                return;
            }
            probe.Stop();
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
        return seen;
    }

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
        const std::string host = "Host: " + server_.HostPort();
        return Lines{request.Path() == standin::kShopListPath
                         ? "GET /service/album/get_album_list.jsp?act=attention&search_value="
                           "&page_index=1&tag_id=&_={t} HTTP/1.1"
                         : "GET /album/moments?&searchValue=&searchImg=&requestDataType=&_={t} "
                           "HTTP/1.1",
                     host,
                     kAlbumAgent,
                     "Accept: text/html, application/xhtml+xml, */*",
                     "Accept-Encoding: gbk, GB2312",
                     "Accept-Language: zh-cn",
                     "Cache-Control: no-cache",
                     "Cookie: " + kCookie};
    }

    std::vector<Lines> SignInWire(int polls) const {
        const std::string host = "Host: " + server_.HostPort();
        const std::string origin = "https://" + server_.HostPort();
        const std::string pageTarget =
            "/connect/qrconnect?appid=wx3c1d2e4f5a6b7c8d&scope=snsapi_login&redirect_uri=http://" +
            server_.HostPort() +
            "/service/mp/pc_login_auth.jsp&state=5208164739206418&login_type=jssdk"
            "&self_redirect=default&styletype=&sizetype=&bgcolor=&rst=&style=white";
        const std::string imageTarget = "/connect/qrcode/" + std::string(kUuid);
        const std::string pollTarget = "/connect/l/qrconnect?uuid=" + std::string(kUuid);
        const std::string loginTarget =
            "/service/mp/pc_login_auth.jsp?code=0a1b2c&state=5208164739206418";
        auto qrWeb = [&](const std::string& target) {
            return Lines{"GET " + target + " HTTP/1.1",
                         host,
                         "Connection: Keep-Alive",
                         "Content-Type: text/plain; Charset=UTF-8",
                         "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                         "Accept-Language: zh-cn",
                         kPhoneAgent,
                         "Referer: " + origin + target};
        };
        auto plain = [&](const std::string& target) {
            return Lines{"GET " + target + " HTTP/1.1",
                         host,
                         "Accept: */*",
                         "Referer: " + origin + target,
                         "Accept-Language: zh-cn",
                         kComAgent};
        };
        std::vector<Lines> wire{plain(pageTarget), qrWeb(imageTarget),
                                Lines{"GET " + imageTarget + " HTTP/1.0", host,
                                      "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT "
                                      "5.0)",
                                      "Accept: */*"}};
        for (int i = 0; i < polls; ++i) {
            wire.push_back(qrWeb(pollTarget));
        }
        wire.push_back(plain(loginTarget));
        return wire;
    }
};

TEST_F(SignInStartupTest, SignsInFromTheStartAndTheNextStartUsesTheStoredSession) {
    standin::ServeWechat(server_, {.uuid = kUuid,
                                   .polls = {standin::PollAnswer("408"), standin::PollAnswer("408"),
                                             standin::PollAnswer("404"), standin::PollAnswer("404"),
                                             standin::PollAnswer("405", "0a1b2c")}});
    ServeLoginAuth({"Set-Cookie: token=9f8e7d; Path=/; HttpOnly", "Set-Cookie: uid=10086; Path=/"});

    ExpectListedMainView(RunStartupUntilListed());

    std::vector<HintSeen> hints;
    for (const auto& [milliseconds, hint] : waits_) {
        EXPECT_EQ(milliseconds, 2000);
        hints.push_back(hint);
    }
    EXPECT_EQ(hints,
              (std::vector<HintSeen>{kHintWaiting, kHintWaiting, kHintScanned, kHintScanned}));
    EXPECT_EQ(HintAtExchange(), (HintSeen{"登录成功", 0xFFFF0000}));
    EXPECT_EQ(sessionCookie, kCookie);

    // Every request as the stand-in received it: the sign-in's in order, then the loaders'.
    std::vector<standin::Request> requests = server_.Requests();
    const std::vector<Lines> signIn = SignInWire(5);
    ASSERT_EQ(requests.size(), signIn.size() + 2);
    for (std::size_t i = 0; i < signIn.size(); ++i) {
        EXPECT_EQ(Wire(requests[i]), signIn[i]) << "request " << i + 1;
    }
    for (std::size_t i = signIn.size(); i < requests.size(); ++i) {
        EXPECT_EQ(Wire(requests[i]), LoaderWire(requests[i])) << "request " << i + 1;
    }
    EXPECT_NE(requests[signIn.size()].Path(), requests[signIn.size() + 1].Path());

    // The next start finds the stored session: straight to the main view with that cookie.
    DestroyGlobals();
    ConstructGlobals();
    sessionCookie.clear();
    server_.ClearRequests();
    waits_.clear();

    ExpectListedMainView(RunStartupUntilListed());

    EXPECT_EQ(sessionCookie, kCookie);
    EXPECT_TRUE(waits_.empty());
    requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const standin::Request& request : requests) {
        EXPECT_EQ(Wire(request), LoaderWire(request));
    }
}

}  // namespace
