#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "album/session_file.h"
#include "album/sign_in_fixture.h"

namespace {

using Codes = std::vector<std::string>;

struct PollCase {
    const char* name;
    bool probeReportsError;
    Codes codes;  // the long-poll answers in turn, the last repeating; "-" is an empty answer
    int pollsSent;
    // The hint line at each wait; the waits are counted from these.
    std::vector<HintSeen> hintsAtWaits;
    // The hint line as the main view replaced the sign-in view when the phone confirms, else
    // once the sign-in ended.
    HintSeen hintAtEnd;
    bool mainView;
};

void PrintTo(const PollCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<HintSeen> Repeated(const HintSeen& hint, int times) {
    return std::vector<HintSeen>(static_cast<std::size_t>(times), hint);
}

class SignInPollTest : public SignInTest, public testing::WithParamInterface<PollCase> {};

TEST_P(SignInPollTest, FollowsThePollCodes) {
    const PollCase& c = GetParam();
    standin::WechatScript script{.uuid = kUuid};
    if (c.probeReportsError) {
        script.imageAnswers = {standin::QrErrorPage(),
                               standin::Response::Ok(standin::QrPicture(kUuid), "image/png")};
    }
    for (const std::string& code : c.codes) {
        script.polls.push_back(code == "-"     ? standin::Response::Ok("")
                               : code == "405" ? standin::PollAnswer(code, "0a1b2c")
                                               : standin::PollAnswer(code));
    }
    ServeWechat(script);
    ServeLoginAuth({"Set-Cookie: token=9f8e7d; Path=/; HttpOnly"});
    OpenSignInView();

    SignIn();

    EXPECT_EQ(RequestsTo(standin::kQrConnectPath).size(), 1u);
    // The probe and the picture's download.
    EXPECT_EQ(RequestsTo(standin::kQrImagePathPrefix + kUuid).size(), 2u);
    EXPECT_EQ(static_cast<int>(RequestsTo(standin::kQrPollPath).size()), c.pollsSent);
    EXPECT_EQ(HintsAtWaits(), c.hintsAtWaits);
    if (c.mainView) {
        // The code is exchanged first, under the hint of the last wait.
        EXPECT_EQ(HintsAtExchange(), std::vector<HintSeen>{c.hintsAtWaits.back()});
        EXPECT_EQ(HintAtDestroy(), c.hintAtEnd);
        EXPECT_EQ(sessionCookie, "token=9f8e7d");
        EXPECT_EQ(mainWindow->Title(), "Pelvane工具");
        EXPECT_EQ(mainWindow->Width(), 1200);
        EXPECT_EQ(mainWindow->Height(), 700);
        EXPECT_FALSE(qrImageBox->IsCreated());
        EXPECT_FALSE(qrHintLabel->IsCreated());
        EXPECT_FALSE(autoLoginCheckBox->IsCreated());
        EXPECT_TRUE(mainTabs->IsCreated());
        EXPECT_EQ(followedShopsList().ItemCount(), 2);
        EXPECT_EQ(welcomeLabel().Text(), "欢迎您，小鹿的相册");
    } else {
        EXPECT_TRUE(RequestsTo(standin::kLoginAuthPath).empty());
        EXPECT_EQ(mainWindow->Title(), "扫码登录......");
        EXPECT_EQ(mainWindow->Width(), 260);
        EXPECT_EQ(mainWindow->Height(), 330);
        EXPECT_FALSE(mainTabs->IsCreated());
        EXPECT_EQ(Hint(), c.hintAtEnd);
        EXPECT_TRUE(autoLoginCheckBox->IsCreated());
        // The picture the stand-in served, byte for byte.
        EXPECT_TRUE(qrImageBox->Image() == BytesOf(standin::QrPicture(kUuid)));
        EXPECT_TRUE(sessionCookie.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SignInPollTest,
    testing::Values(
        PollCase{"ScannedThenConfirmed",
                 false,
                 {"408", "408", "404", "404", "405"},
                 5,
                 {kHintWaiting, kHintWaiting, kHintScanned, kHintScanned},
                 {"登录成功", 0xFFFF0000},
                 true},
        PollCase{"ProbeReportsAnErrorSoNoPoll", true, {"408"}, 0, {}, kHintWaiting, false},
        PollCase{"Refused400", false, {"400"}, 1, {}, kHintWaiting, false},
        PollCase{
            "ScannedThenRefused403", false, {"404", "403"}, 2, {kHintScanned}, kHintScanned, false},
        PollCase{"UnknownAndEmptyCodesDoNothing",
                 false,
                 {"500", "-", "408", "405"},
                 4,
                 Repeated(kHintWaiting, 3),
                 {"登录成功", 0xFF000000},
                 true},
        PollCase{"Code402UntilThePollLimit",
                 false,
                 {"402"},
                 40,
                 Repeated(kHintWaiting, 40),
                 kHintWaiting,
                 false}),
    [](const testing::TestParamInfo<PollCase>& info) { return info.param.name; });

TEST_F(SignInTest, FetchesTheQrImageOnlyFromAPathOnTheOpenPlatformHost) {
    const std::string picturePath = standin::kQrImagePathPrefix + kUuid;
    struct Case {
        const char* name;
        std::optional<std::string> src;  // nothing: a page without the image element
        bool fetched;
    };
    // Every address names the open platform's stand-in itself, so a fetch would show up there.
    const std::vector<Case> cases = {
        {"a path", picturePath, true},
        {"a whole address", open_.Url(picturePath), false},
        {"a scheme-relative address", "//" + open_.HostPort() + picturePath, false},
        {"user information before the host", "@" + open_.HostPort() + picturePath, false},
        {"a relative path", picturePath.substr(1), false},
        {"no image element", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        ServeWechat({.uuid = kUuid, .polls = {standin::PollAnswer("400")}});
        open_.Answer(
            standin::kQrConnectPath,
            standin::Response::Ok(c.src ? standin::QrConnectPage(kUuid, *c.src)
                                        : "<html>uuid=" + std::string(kUuid) + "\"</html>"));
        OpenSignInView();

        SignIn();

        // The probe and the download, or neither; the polls go on either way.
        std::vector<std::string> imageTargets;
        for (const standin::Request& request : open_.Requests()) {
            if (request.Path() != standin::kQrConnectPath &&
                request.Path() != standin::kQrPollPath) {
                imageTargets.push_back(request.target);
            }
        }
        EXPECT_EQ(imageTargets, c.fetched ? std::vector<std::string>(2, picturePath)
                                          : std::vector<std::string>());
        EXPECT_EQ(qrImageBox->Image().empty(), !c.fetched);
        const std::vector<standin::Request> polls = RequestsTo(standin::kQrPollPath);
        ASSERT_EQ(polls.size(), 1u);
        EXPECT_EQ(polls.front().target, standin::kQrPollPath + "?uuid=" + kUuid);
    }
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SignInTest, ConfirmationKeepsTheLoginCookiesAndStoresThemWhenTicked) {
    const std::vector<std::string> cookieLines = {
        "Set-Cookie: token=9f8e7d; Path=/; HttpOnly",
        "set-cookie: lower=ignored",  // the name must be written exactly so
        "Set-Cookie: uid=10086",
        "Set-Cookie:  sid=abc ;Path=/",
    };
    struct Case {
        const char* name;
        bool untick;
        std::vector<std::string> headerLines;
        std::string cookie;
        bool fileWritten;
    };
    const std::vector<Case> cases = {
        {"ticked", false, cookieLines, "token=9f8e7d; uid=10086; sid=abc", true},
        {"unticked", true, cookieLines, "token=9f8e7d; uid=10086; sid=abc", false},
    };
    const std::filesystem::path file = home() / "Documents" / "cookie.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        std::filesystem::remove(file);
        sessionCookie = "before";
        standin::WechatScript script{.uuid = kUuid, .polls = {standin::PollAnswer("405", "c0de")}};
        ServeWechat(script);
        ServeLoginAuth(c.headerLines);
        OpenSignInView();
        if (c.untick) {
            ClickWidget(autoLoginCheckBox->GetHandle());
            ASSERT_FALSE(autoLoginCheckBox->Checked());
        }

        SignIn();

        ASSERT_TRUE(mainTabs->IsCreated());
        EXPECT_EQ(sessionCookie, c.cookie);
        ASSERT_EQ(std::filesystem::exists(file), c.fileWritten);
        if (c.fileWritten) {
            EXPECT_EQ(ReadSessionText(), c.cookie);
            EXPECT_TRUE(HasSavedSession());
            // Protected for the user: not in the clear, and readable by the user alone.
            EXPECT_EQ(FileBytes(file).find("9f8e7d"), std::string::npos);
            struct stat info {};
            ASSERT_EQ(stat(file.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        }
        // The loaders of the main view send the cookie the sign-in took.
        for (const std::string& path : {standin::kShopListPath, standin::kMomentsPath}) {
            const std::vector<standin::Request> sent = RequestsTo(path);
            ASSERT_EQ(sent.size(), 1u) << path;
            EXPECT_EQ(sent.front().Header("Cookie"), c.cookie);
        }
    }
}

// The QR-connect page names this uuid when the sign-in asks for it a second time.
constexpr const char* kNextUuid = "071yLl1x4dHr8Z3U";

TEST_F(SignInTest, AnExchangeWithoutASessionStoresNothingAndStartsOverWithANewQrCode) {
    struct Case {
        const char* name;
        standin::Response answer;
    };
    const std::vector<Case> cases = {
        {"answering 502", standin::LoginAuthAnswer({}, 502)},
        {"200 without Set-Cookie", standin::LoginAuthAnswer({})},
        {"200 with a cookie but no token", standin::LoginAuthAnswer({"Set-Cookie: uid=10086"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        // Scanned and confirmed on the first code; the second is refused, which ends the sign-in.
        ServeWechat({.uuid = kUuid,
                     .polls = {standin::PollAnswer("404"), standin::PollAnswer("405", "c0de"),
                               standin::PollAnswer("400")},
                     .nextUuids = {kNextUuid}});
        ServeLoginAuthInTurn({c.answer});
        OpenSignInView();

        SignIn();

        EXPECT_EQ(RequestsTo(standin::kLoginAuthPath).size(), 1u);
        EXPECT_TRUE(sessionCookie.empty());
        EXPECT_FALSE(std::filesystem::exists(home() / "Documents" / "cookie.dat"));
        EXPECT_EQ(HintsAtExchange(), std::vector<HintSeen>{kHintScanned});
        // The wait after the exchange as after any poll; then the new code, alone polled, under
        // the hint as the view opened.
        EXPECT_EQ(HintsAtWaits(), (std::vector<HintSeen>{kHintScanned, kHintScanned}));
        EXPECT_EQ(RequestsTo(standin::kQrConnectPath).size(), 2u);
        EXPECT_EQ(PolledUuids(), (std::vector<std::string>{kUuid, kUuid, kNextUuid}));
        EXPECT_TRUE(qrImageBox->Image() == BytesOf(standin::QrPicture(kNextUuid)));
        EXPECT_EQ(Hint(), kHintWaiting);
        EXPECT_TRUE(autoLoginCheckBox->Checked());
        EXPECT_EQ(mainWindow->Title(), "扫码登录......");
        EXPECT_EQ(mainWindow->Width(), 260);
        EXPECT_EQ(mainWindow->Height(), 330);
        EXPECT_FALSE(mainTabs->IsCreated());
        EXPECT_TRUE(RequestsTo(standin::kShopListPath).empty());
    }
}

TEST_F(SignInTest, AfterAFailedExchangeTheNextScanSignsIn) {
    ServeWechat({.uuid = kUuid,
                 .polls = {standin::PollAnswer("405", "c0de"), standin::PollAnswer("404"),
                           standin::PollAnswer("405", "c1de")},
                 .nextUuids = {kNextUuid}});
    ServeLoginAuthInTurn({standin::LoginAuthAnswer({}, 502),
                          standin::LoginAuthAnswer({"Set-Cookie: token=9f8e7d"})});
    OpenSignInView();

    SignIn();

    std::vector<std::string> codes;
    for (const standin::Request& request : RequestsTo(standin::kLoginAuthPath)) {
        codes.push_back(standin::QueryValue(request.target, "code").value_or(""));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"c0de", "c1de"}));
    // One sign-in thread: once the new code is shown, only it is polled.
    EXPECT_EQ(PolledUuids(), (std::vector<std::string>{kUuid, kNextUuid, kNextUuid}));
    EXPECT_EQ(HintsAtWaits(), (std::vector<HintSeen>{kHintWaiting, kHintScanned}));
    EXPECT_EQ(HintsAtExchange(), (std::vector<HintSeen>{kHintWaiting, kHintScanned}));
    EXPECT_EQ(HintAtDestroy(), (HintSeen{"登录成功", 0xFFFF0000}));
    EXPECT_EQ(sessionCookie, "token=9f8e7d");
    EXPECT_EQ(ReadSessionText(), "token=9f8e7d");
    ASSERT_TRUE(mainTabs->IsCreated());
    EXPECT_EQ(mainWindow->Title(), "Pelvane工具");
    EXPECT_EQ(followedShopsList().ItemCount(), 2);
    EXPECT_EQ(welcomeLabel().Text(), "欢迎您，小鹿的相册");
}

TEST_F(SignInTest, AStoredSessionIsTheCookieBeforeTheMainViewIsBuilt) {
    // The file holds a session of its own, which the unticked sign-in leaves as it is.
    ASSERT_TRUE(WriteSessionFile("token=stored"));
    ServeWechat({.uuid = kUuid, .polls = {standin::PollAnswer("405", "c0de")}});
    ServeLoginAuth({"Set-Cookie: token=9f8e7d"});
    OpenSignInView();
    ClickWidget(autoLoginCheckBox->GetHandle());
    ASSERT_FALSE(autoLoginCheckBox->Checked());
    // The cookie whenever a thread but this one starts a thread: the first is the version check,
    // the main view's first step; the last are its loaders.
    const std::thread::id uiThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> cookies;
    SetThreadHold([&](const Routine&) {
        if (std::this_thread::get_id() != uiThread) {
            std::lock_guard lock(mutex);
            cookies.push_back(sessionCookie);
        }
        return false;
    });

    SignIn();
    SetThreadHold(nullptr);

    ASSERT_TRUE(mainTabs->IsCreated());
    EXPECT_EQ(sessionCookie, "token=stored");
    ASSERT_GE(cookies.size(), 3u);
    EXPECT_EQ(cookies, std::vector<std::string>(cookies.size(), "token=stored"));
}

}  // namespace
