/*
 * Runs LoadFollowedShops on a worker against a local HTTPS server answering the shop list path.
 * Each test checks the page indexes the loader sent, the rows of followedShopsList, the home
 * status text and the paging globals. Together the tests fix the paging rule: a full page of 32
 * leads to the next index, a page adding no shop not listed yet ends the load, and
 * followedShopsLimit caps the rows. They also fix what a failed first page leaves behind and how
 * shop fields are decoded into cells.
 */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "album/album_lists_fixture.h"
#include "album/followed_shops.h"
#include "album/worker_wait.h"
#include "support/album_standin.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The expected home status after a load; the number is the count of rows listed, repeated shops
// included.
std::string StatusText(int shops) {
    return "获取完毕.共获取商户 " + std::to_string(shops) + " 个";
}

// Returns the page_index of every request in the order it was sent, with "?" for a request that
// lacks one, and checks that each request went to the shop list path.
std::vector<std::string> PageIndexesSent(const standin::Server& server) {
    std::vector<std::string> indexes;
    for (const standin::Request& request : server.Requests()) {
        EXPECT_EQ(request.Path(), standin::kShopListPath);
        indexes.push_back(standin::QueryValue(request.target, "page_index").value_or("?"));
    }
    return indexes;
}

// One shop count and the exact page indexes the loader must send for it.
struct PagesCase {
    const char* name;
    int shops;
    std::vector<std::string> pageIndexes;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const PagesCase& c, std::ostream* out) {
    *out << c.name;
}

class FollowedShopsPagesTest : public AlbumListsTest,
                               public testing::WithParamInterface<PagesCase> {};

TEST_P(FollowedShopsPagesTest, FollowsFullPagesAndListsEveryShopInServiceOrder) {
    const PagesCase& c = GetParam();
    std::vector<std::string> items;
    Rows expected;
    // Shop i has name 商户i, id Si, new count i % 5 and total 100 + i; the columns run name, new,
    // total, id, so the id lands in column 4.
    for (int i = 1; i <= c.shops; ++i) {
        const std::string n = std::to_string(i);
        items.push_back(standin::ShopItem(Utf8(u8"商户") + n, "S" + n, std::to_string(i % 5),
                                          std::to_string(100 + i)));
        expected.push_back({"商户" + n, std::to_string(i % 5), std::to_string(100 + i), "S" + n});
    }
    server_.Handle(standin::kShopListPath, standin::ShopPages(items));

    RunOnWorker(LoadFollowedShops);

    EXPECT_EQ(PageIndexesSent(server_), c.pageIndexes);
    EXPECT_EQ(ShopRows(), expected);
    EXPECT_EQ(homeStatusLabel->Text(), StatusText(c.shops));
    // The paging globals end at the last index sent and at the number of rows listed.
    EXPECT_EQ(shopsPageIndex, static_cast<int>(c.pageIndexes.size()));
    EXPECT_EQ(shopsLastRow, c.shops);
}

// 31 shops: one short page ends the load. 32: the full page makes the loader ask for index 2,
// which is empty. 70: pages of 32, 32 and 6.
INSTANTIATE_TEST_SUITE_P(
    Counts, FollowedShopsPagesTest,
    testing::Values(PagesCase{"ThirtyOneShopsOnePage", 31, {"1"}},
                    PagesCase{"ThirtyTwoShopsAskForAnEmptySecondPage", 32, {"1", "2"}},
                    PagesCase{"SeventyShopsInPagesOf32_32_6", 70, {"1", "2", "3"}}),
    [](const testing::TestParamInfo<PagesCase>& info) { return info.param.name; });

TEST_F(AlbumListsTest, APageWithoutAShopNotListedYetEndsTheLoadAndAddsNoRow) {
    // Shops by number; a page is a list of shop numbers.
    using Page = std::vector<int>;
    // Shop numbers from first to last inclusive, counting down when first > last, so numbers(32,
    // 1) is 32 down to 1.
    auto numbers = [](int first, int last) {
        Page page;
        const int step = first <= last ? 1 : -1;
        for (int n = first; n != last + step; n += step) {
            page.push_back(n);
        }
        return page;
    };
    // Concatenates pages into the row order the list is expected to show.
    auto joined = [](std::vector<Page> pages) {
        Page rows;
        for (const Page& page : pages) {
            rows.insert(rows.end(), page.begin(), page.end());
        }
        return rows;
    };
    struct Case {
        const char* name;
        std::vector<Page> pages;  // answered in turn for the page indexes, again and again
        std::vector<std::string> pageIndexes;
        Page rows;
    };
    // Index n is answered with pages[(n - 1) % pages.size()]. In the second case index 3 gets
    // pages[0] again, whose shops are all listed already, so the load stops after 3 requests with
    // 64 rows. In the "half new" case index 2 brings shops 33 to 48, so all 32 entries are added,
    // 17 to 32 twice.
    const std::vector<Case> cases = {
        {"the same 32 shops for every page index", {numbers(1, 32)}, {"1", "2"}, numbers(1, 32)},
        {"two full pages in turn",
         {numbers(1, 32), numbers(33, 64)},
         {"1", "2", "3"},
         numbers(1, 64)},
        {"a second full page again and again",
         {numbers(1, 32), numbers(33, 64), numbers(33, 64)},
         {"1", "2", "3"},
         numbers(1, 64)},
        {"the same shops reversed", {numbers(1, 32), numbers(32, 1)}, {"1", "2"}, numbers(1, 32)},
        // One shop not listed yet is enough: the page is added whole, repeated shops included.
        {"a page half new, then none",
         {numbers(1, 32), numbers(17, 48), {}},
         {"1", "2", "3"},
         joined({numbers(1, 32), numbers(17, 48)})},
        {"a short page of listed shops after a full one",
         {numbers(1, 32), numbers(1, 5)},
         {"1", "2"},
         numbers(1, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view per case, so rows and recorded requests from the previous case do not carry
        // over.
        RebuildMainView();
        server_.Handle(standin::kShopListPath, [pages = c.pages](const standin::Request& request) {
            // A missing or non-numeric page_index parses as 0, which falls outside the range below
            // and gets an empty list.
            const long index =
                std::strtol(standin::QueryValue(request.target, "page_index").value_or("").c_str(),
                            nullptr, 10);
            std::vector<std::string> items;
            // Bounded, so that a loader that never stops still ends and the test can say so.
            if (index >= 1 && index <= 100) {
                // Cycles through the case's pages; index 3 of a two-page case maps to pages[0].
                for (const int n : pages[static_cast<std::size_t>(index - 1) % pages.size()]) {
                    const std::string id = std::to_string(n);
                    items.push_back(standin::ShopItem("S" + id, "ID" + id, id, "1" + id));
                }
            }
            return standin::Response::Ok(standin::ShopListAnswer(items), "application/json");
        });

        RunOnWorker(LoadFollowedShops);

        EXPECT_EQ(PageIndexesSent(server_), c.pageIndexes);
        Rows expected;
        for (const int n : c.rows) {
            const std::string id = std::to_string(n);
            expected.push_back({"S" + id, id, "1" + id, "ID" + id});
        }
        EXPECT_EQ(ShopRows(), expected);
        // The status counts every row added, so a page added whole with repeated shops counts them
        // all.
        EXPECT_EQ(homeStatusLabel->Text(), StatusText(static_cast<int>(c.rows.size())));
    }
}

// Checks that a service listing new shops on every page is followed until followedShopsLimit rows
// are listed, and that a limit falling inside a page cuts that page short.
TEST_F(AlbumListsTest, AServiceListingNewShopsOnEveryPageIsFollowedUpToTheLimit) {
    // 3,125 pages take half a minute under a sanitizer, so the cases lower the limit.
    ASSERT_EQ(followedShopsLimit, 100'000u);
    struct Case {
        std::size_t limit;
        int pages;
        std::string lastShopId;
    };
    // A limit within a page cuts that page short.
    for (const Case& c : {Case{96, 3, "3-32"}, Case{100, 4, "4-4"}}) {
        SCOPED_TRACE(c.limit);
        RebuildMainView();
        // Every page index answers 32 shops of its own; up to page 10 only, so that a loader
        // that never stops still ends and the test can say so.
        server_.Handle(standin::kShopListPath, [](const standin::Request& request) {
            const std::string index =
                standin::QueryValue(request.target, "page_index").value_or("");
            std::vector<std::string> items;
            // Indexes past 10 get an empty page.
            for (int k = 1; k <= 32 && std::strtol(index.c_str(), nullptr, 10) <= 10; ++k) {
                // Ids take the form "index-k", so every page holds only shops not listed yet.
                items.push_back(standin::ShopItem("S", index + "-" + std::to_string(k), "1", "2"));
            }
            return standin::Response::Ok(standin::ShopListAnswer(items), "application/json");
        });
        followedShopsLimit = c.limit;

        RunOnWorker(LoadFollowedShops);
        // The limit is restored before the assertions, so a failing ASSERT cannot leave it lowered
        // for later tests.
        followedShopsLimit = 100'000;

        std::vector<std::string> indexes;
        for (int i = 1; i <= c.pages; ++i) {
            indexes.push_back(std::to_string(i));
        }
        EXPECT_EQ(PageIndexesSent(server_), indexes);
        // The row count equals the limit exactly.
        const int rows = static_cast<int>(c.limit);
        ASSERT_EQ(followedShopsList().ItemCount(), rows);
        EXPECT_EQ(followedShopsList().GetItemText(rows, 4), c.lastShopId);
        EXPECT_EQ(homeStatusLabel->Text(), StatusText(rows));
        // shopsPageIndex ends equal to the number of pages requested.
        EXPECT_EQ(shopsPageIndex, c.pages);
    }
}

// Rows must appear a whole page at a time. The UI thread only ever sees 0, 32, 64 or 70 rows, and
// never a row whose id cell is still empty.
TEST_F(AlbumListsTest, TheListGrowsAWholePageAtATime) {
    std::vector<std::string> items;
    for (int i = 1; i <= 70; ++i) {
        items.push_back(
            standin::ShopItem("S" + std::to_string(i), "ID" + std::to_string(i), "1", "2"));
    }
    server_.Handle(standin::kShopListPath, standin::ShopPages(items));

    // Looked at from the UI thread between its events while the loader runs.
    std::vector<int> counts;
    bool emptyCell = false;
    // The thread holds its own reference to the flag, independent of the test's stack.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The loader runs on its own thread so that WaitUntil can sample the list while it works.
    ASSERT_TRUE(StartThread([done] {
        LoadFollowedShops();
        done->store(true);
    }));
    // The predicate is run repeatedly until the loader finishes, recording each row count it sees.
    ASSERT_TRUE(WaitUntil([&] {
        const int count = followedShopsList().ItemCount();
        counts.push_back(count);
        for (int row = 1; row <= count; ++row) {
            emptyCell = emptyCell || followedShopsList().GetItemText(row, 4).empty();
        }
        return done->load();
    }));

    for (const int count : counts) {
        EXPECT_TRUE(count == 0 || count == 32 || count == 64 || count == 70) << count;
    }
    EXPECT_FALSE(emptyCell);
    EXPECT_EQ(followedShopsList().ItemCount(), 70);
}

// Checks that a failed first page, whether from an unreachable service, an error status or JSON
// without a shop list, leaves no row, a status count of zero and shopsPageIndex at 1.
TEST_F(AlbumListsTest, AFailedFirstPageListsNoShopAndReportsZero) {
    struct Case {
        const char* name;
        bool reachable;
        standin::Response answer;
    };
    const std::vector<Case> cases = {
        {"service unreachable", false, {}},
        {"error page", true, standin::Response::Status(500, "<html>busy</html>")},
        {"answer without a shop list", true, standin::Response::Ok(R"({"errcode":1001})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RebuildMainView();
        server_.Answer(standin::kShopListPath, c.answer);
        // A ClosedPort is a local port with nothing listening on it; pointing albumServiceHost
        // there makes the connection fail before server_ sees any request.
        std::optional<standin::ClosedPort> closed;
        if (!c.reachable) {
            closed.emplace();
            albumServiceHost = "127.0.0.1:" + std::to_string(closed->Port());
        }

        RunOnWorker(LoadFollowedShops);

        EXPECT_EQ(followedShopsList().ItemCount(), 0);
        EXPECT_EQ(homeStatusLabel->Text(), StatusText(0));
        // A failed first page leads to no second request.
        EXPECT_EQ(server_.Requests().size(), c.reachable ? 1u : 0u);
        EXPECT_EQ(shopsPageIndex, 1);
        // Restores the host so the next case reaches server_.
        albumServiceHost = server_.HostPort();
    }
}

TEST_F(AlbumListsTest, ShopCellsDecodeNamesDropQuestionMarkPairsAndWriteCountsAsJson) {
    const std::vector<std::string> items = {
        // An emoji is two UTF-16 units GBK lacks: "??" after conversion, then removed.
        standin::ShopItem(Utf8(u8"鞋\U0001F642店"), "S1", "0", ""),
        // Lower-case escapes decode too, "+" stays, an escaped zero byte disappears; counts may
        // arrive as strings, and the id as a number.
        R"({"shop_id":1234567,"shop_name":"%e5%95%86%E5%95%86+a%00b","new_goods":"5",)"
        R"("total_goods":"many"})",
        // A genuine "??" goes as well.
        standin::ShopItem(Utf8(u8"原创??手作"), "S3", "12", "340"),
        R"({"shop_id":"S4"})",
    };
    server_.Answer(standin::kShopListPath,
                   standin::Response::Ok(standin::ShopListAnswer(items), "application/json"));

    RunOnWorker(LoadFollowedShops);

    // A non-numeric total such as "many" shows as "null", and missing fields give empty cells.
    EXPECT_EQ(ShopRows(), (Rows{{"鞋店", "0", "", "S1"},
                                {"商商+ab", "5", "null", "1234567"},
                                {"原创手作", "12", "340", "S3"},
                                {"", "", "", "S4"}}));
    EXPECT_EQ(homeStatusLabel->Text(), StatusText(4));
}

}  // namespace
