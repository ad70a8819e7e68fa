/*
 * Checks that ShowWelcomeName, run on a worker thread while the UI thread keeps its events going,
 * builds the welcome line from the moments answer. A named album is appended to the greeting,
 * while a missing name or a 502 error page leaves the bare greeting.
 */
#include <optional>
#include <string>
#include <vector>

#include "album/album_lists_fixture.h"
#include "album/welcome_name.h"
#include "album/worker_wait.h"
#include "support/album_standin.h"

namespace {

TEST_F(AlbumListsTest, WelcomeLineGreetsWithTheOwnAlbumsName) {
    struct Case {
        const char* name;
        standin::Response answer;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"album with a name",
         standin::Response::Ok(standin::AlbumInfoAnswer(Utf8(u8"小鹿的相册")), "application/json"),
         "欢迎您，小鹿的相册"},
        {"album without a name",
         standin::Response::Ok(standin::AlbumInfoAnswer(std::nullopt), "application/json"),
         "欢迎您，"},
        {"error page", standin::Response::Status(502, "<html>bad gateway</html>"), "欢迎您，"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the label first means the bare greeting can only come from this case's call.
        // Clearing the record lets exactly one request be checked.
        welcomeLabel().SetText("");
        server_.ClearRequests();
        server_.Answer(standin::kMomentsPath, c.answer);

        RunOnWorker(ShowWelcomeName);

        EXPECT_EQ(welcomeLabel().Text(), c.expected);
        ASSERT_EQ(server_.Requests().size(), 1u);
        EXPECT_EQ(server_.Requests().front().Path(), standin::kMomentsPath);
    }
}

}  // namespace
