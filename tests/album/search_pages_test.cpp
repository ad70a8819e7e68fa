/*
 * Drives the search list through its UI. Search types a keyword and clicks the search button,
 * LoadNextSearchPage asks for the following page, and the local server answers on the moments
 * path. The tests then read back the rows, the status label, the stored keyword and cursor, and
 * each query sent. QueriesSent also checks that every request is a GET to that path with the
 * fixture's cookie and mobile User-Agent.
 */
#include <string>
#include <vector>

#include "album/album_lists_fixture.h"
#include "album/album_requests.h"
#include "album/pages_answers.h"
#include "album/search_pages.h"
#include "support/album_standin.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

class SearchPagesTest : public AlbumListsTest {
protected:
    // Clears the encoded keyword and cursor so that an earlier test's search cannot leak into
    // next-page requests.
    void SetUp() override {
        AlbumListsTest::SetUp();
        searchKeywordEncoded.clear();
        searchPageTimestamp.clear();
    }

    // Rows and columns count from 1. Each row has five cells: number, shop, title, image count and
    // image JSON, as the expectations below read.
    static Rows ResultRows() {
        Rows rows;
        for (int row = 1; row <= searchResultsList().ItemCount(); ++row) {
            rows.push_back({});
            for (int column = 1; column <= 5; ++column) {
                rows.back().push_back(searchResultsList().GetItemText(row, column));
            }
        }
        return rows;
    }

    // searchValue and timestamp (absent: "-") of every request, checking the common parts.
    std::vector<std::pair<std::string, std::string>> QueriesSent() const {
        std::vector<std::pair<std::string, std::string>> queries;
        for (const standin::Request& request : server_.Requests()) {
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.Path(), standin::kMomentsPath);
            EXPECT_EQ(request.Header("Cookie").value_or(""), kCookie);
            EXPECT_EQ("User-Agent: " + request.Header("User-Agent").value_or(""),
                      mobileUserAgentLine);
            // slipType and timestamp come as a pair: both on a next-page request, neither on a
            // first search.
            const auto timestamp = standin::QueryValue(request.target, "timestamp");
            EXPECT_EQ(standin::QueryValue(request.target, "slipType").has_value(),
                      timestamp.has_value());
            // "?" marks a missing searchValue, kept apart from an empty keyword "". "-" marks a
            // missing timestamp.
            queries.emplace_back(standin::QueryValue(request.target, "searchValue").value_or("?"),
                                 timestamp.value_or("-"));
        }
        return queries;
    }

    static void Search(std::string_view keyword) {
        searchKeywordEdit().SetText(keyword);
        ClickWidget(searchButton().GetHandle());
    }
};

// An empty argument leaves that member out, because Item drops empty JSON.
std::string Result(std::string_view shopJson, std::string_view titleJson,
                   std::string_view imagesJson) {
    return Item({{"shop_name", std::string(shopJson)},
                 {"title", std::string(titleJson)},
                 {"imgsSrc", std::string(imagesJson)}});
}

TEST_F(SearchPagesTest, SearchClickEncodesTheKeywordAndMapsEveryItem) {
    const std::string answer = PageAnswer(
        {
            Result(JsonString(Utf8(u8"鞋\U0001F642店")), R"("A\nB\r")", R"(["u1","u2"])"),
            // Every item gives a row, also without title; "???" keeps one "?".
            Result(R"("x???y")", "", ""),
            Result(R"("s")", R"("  ")", "[]"),
        },
        "c1");
    server_.Answer(standin::kMomentsPath, JsonOk(answer));

    Search("a b");

    EXPECT_EQ(QueriesSent(),
              (std::vector<std::pair<std::string, std::string>>{{"%61%20%62", "-"}}));
    // The emoji is dropped from the shop name, and the JSON newline appears as a tab while \r
    // stays. A missing imgsSrc gives 0 images and an empty cell.
    EXPECT_EQ(ResultRows(), (Rows{{"1", "鞋店", "A\tB\r", "2", R"(["u1","u2"])"},
                                  {"2", "x?y", "", "0", ""},
                                  {"3", "s", "  ", "0", "[]"}}));
    EXPECT_EQ(searchStatusLabel().Text(), "获取完毕.共获取商品 3 个");
    EXPECT_EQ(searchKeywordEncoded, "%61%20%62");
    EXPECT_EQ(searchPageTimestamp, "c1");
}

TEST_F(SearchPagesTest, PagesAppendNumberingOnAndNextPageContinuesTheLastSearch) {
    // Titles carry the cursor, or "first" when there is none, so an empty cursor gives "1" and
    // "2". A first page points on to c1 and any next page to "bad", which answers 502.
    server_.Handle(standin::kMomentsPath, [](const standin::Request& request) {
        const auto cursor = standin::QueryValue(request.target, "timestamp");
        if (cursor == "bad") {
            return standin::Response::Status(502, "<html>gateway</html>");
        }
        const std::string tag = cursor.value_or("first");
        return JsonOk(PageAnswer(
            {Result("", JsonString(tag + "1"), ""), Result("", JsonString(tag + "2"), "")},
            cursor ? "bad" : "c1"));
    });

    // "下一页" before any search: an empty keyword and an empty cursor.
    LoadNextSearchPage();
    Search("");
    Search("真 ");
    LoadNextSearchPage();
    // Sends the "bad" cursor returned by the c1 page, so the server answers 502.
    LoadNextSearchPage();
    // The failed page adds no row, clears the cursor and reports 0.
    EXPECT_EQ(searchResultsList().ItemCount(), 8);
    EXPECT_EQ(searchStatusLabel().Text(), "获取完毕.共获取商品 0 个");
    EXPECT_EQ(searchPageTimestamp, "");
    // The cleared cursor goes out as an empty timestamp, still with the last keyword.
    LoadNextSearchPage();

    const std::string keyword = "%E7%9C%9F%20";
    EXPECT_EQ(QueriesSent(), (std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                                               {"", "-"},
                                                                               {keyword, "-"},
                                                                               {keyword, "c1"},
                                                                               {keyword, "bad"},
                                                                               {keyword, ""}}));
    std::vector<std::string> titles;
    for (int row = 1; row <= searchResultsList().ItemCount(); ++row) {
        // Numbering continues across pages: each row's first cell equals its position, from 1 to
        // 10.
        EXPECT_EQ(searchResultsList().GetItemText(row, 1), std::to_string(row));
        titles.push_back(searchResultsList().GetItemText(row, 3));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"1", "2", "first1", "first2", "first1", "first2",
                                                "c11", "c12", "1", "2"}));
    // The page size, not the rows listed.
    EXPECT_EQ(searchStatusLabel().Text(), "获取完毕.共获取商品 2 个");
}

}  // namespace
