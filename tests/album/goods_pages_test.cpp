/*
 * Tests the goods listing of a followed shop. A click on a shop row POSTs a first-page request for
 * that shop's album, and StartNextGoodsPage POSTs next pages carrying the cursor from the answer
 * before. Each test then checks goodsList, the status bar, the clipboard, goodsPageTimestamp and
 * goodsPageCount. Some answers are held back so a test can click or ask for pages while a request
 * is under way. These tests fix that next pages are sent one at a time, and that a shop click
 * drops the old shop's next pages, whether still queued or already answered.
 */
#include <optional>
#include <string>
#include <vector>

#include "album/album_lists_fixture.h"
#include "album/album_requests.h"
#include "album/goods_pages.h"
#include "album/pages_answers.h"
#include "album/worker_wait.h"
#include "platform/text/charset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/threads.h"
#include "shell/list_probe.h"
#include "support/album_standin.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The path every goods request must use.
const std::string kGoodsPath = "/album/personal/all";
// Row backgrounds of followedShopsList: the clicked shop is kRed and the others are kWhite.
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kWhite = 0xFFFFFFFF;

// The form body of a shop click; it has no slipType or timestamp field.
std::string FirstPageBody(std::string_view albumId) {
    return "&albumId=" + std::string(albumId) +
           "&searchValue=&searchImg=&startDate=&endDate=&sourceId=&requestDataType=";
}

// A next page adds slipType=1 and sends the cursor as timestamp; the handlers below tell the two
// kinds of request apart by slipType=1.
std::string NextPageBody(std::string_view albumId, std::string_view cursor) {
    return "&albumId=" + std::string(albumId) +
           "&searchValue=&searchImg=&startDate=&endDate=&sourceId=&slipType=1&timestamp=" +
           std::string(cursor) + "&requestDataType=";
}

// Status(page, errmsg, items, rows): the page number, the answer's errmsg, the items in that
// answer and the total rows listed. For example, Status(1, "好的", 6, 4) means six items arrived but
// four became rows.
std::string Status(int page, std::string_view errmsg, int items, int rows) {
    return "验证Cookie成功               |               欢迎使用......               |"
           "               第 [" +
           std::to_string(page) + "]页 " + std::string(errmsg) + "   获取到： " +
           std::to_string(items) + " 条 共获取 " + std::to_string(rows) + " 条";
}

// Title, price and images are inserted as raw JSON text; the time is wrapped as a JSON string
// unless it is empty.
std::string Goods(std::string_view titleJson, std::string_view priceJson, std::string_view time,
                  std::string_view imagesJson) {
    return Item({{"title", std::string(titleJson)},
                 {"price", std::string(priceJson)},
                 {"time", time.empty() ? "" : JsonString(time)},
                 {"imgsSrc", std::string(imagesJson)}});
}

class GoodsPagesTest : public AlbumListsTest {
protected:
    // Resets the album, cursor and page count, then lists three shops whose column 4 holds the id
    // a click sends as albumId.
    void SetUp() override {
        AlbumListsTest::SetUp();
        currentAlbumId.clear();
        goodsPageTimestamp.clear();
        goodsPageCount = 0;
        for (const char* id : {"S1", "S2", "S3"}) {
            const int row = followedShopsList().InsertItem();
            followedShopsList().SetItemText(row, 1, std::string("shop ") + id);
            followedShopsList().SetItemText(row, 4, id);
        }
    }

    // Every cell of goodsList, with the price cell's image number after the five texts.
    static Rows GoodsRows() {
        Rows rows;
        for (int row = 1; row <= goodsList().ItemCount(); ++row) {
            rows.push_back({});
            for (int column = 1; column <= 5; ++column) {
                rows.back().push_back(goodsList().GetItemText(row, column));
            }
            // The image number is 1 when the row has a non-blank price and 0 otherwise, as the
            // first test shows.
            rows.back().push_back(std::to_string(goodsList().GetItemImage(row, 3)));
        }
        return rows;
    }

    static std::vector<Argb> ShopBackgrounds() {
        std::vector<Argb> colours;
        for (int row = 1; row <= followedShopsList().ItemCount(); ++row) {
            colours.push_back(followedShopsList().ItemBackground(row));
        }
        return colours;
    }

    // Checks that every request was a POST to kGoodsPath with the fixture's cookie and the mobile
    // user agent, and returns the bodies in sending order.
    std::vector<std::string> BodiesSent() const {
        std::vector<std::string> bodies;
        for (const standin::Request& request : server_.Requests()) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.Path(), kGoodsPath);
            EXPECT_EQ(request.Header("Cookie").value_or(""), kCookie);
            // The prefix is added because mobileUserAgentLine holds the whole header line.
            EXPECT_EQ("User-Agent: " + request.Header("User-Agent").value_or(""),
                      mobileUserAgentLine);
            bodies.push_back(request.body);
        }
        return bodies;
    }

    // Column 2 of every row.
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (int row = 1; row <= goodsList().ItemCount(); ++row) {
            titles.push_back(goodsList().GetItemText(row, 2));
        }
        return titles;
    }

    // What the listing shows and keeps, to tell that an answer changed none of it.
    struct Listing {
        Rows rows;
        std::string status;
        std::string clipboard;
        std::string cursor;
        int pages = 0;
        bool operator==(const Listing&) const = default;
    };
    // A snapshot taken after a click; comparing against it later shows whether a late answer
    // changed anything.
    static Listing Shown() {
        return {GoodsRows(), statusBarLabel->Text(), ClipboardText(), goodsPageTimestamp,
                goodsPageCount};
    }

    // First pages are answered at once; next pages only when the holder lets them go. Page n of
    // shop S holds "S pn a" and "S pn b" and the cursor "S-n", so the rows tell which cursor
    // each request sent.
    void ServeShopPages(standin::HeldAnswers& held) {
        // The page number comes from the cursor. An empty cursor gives n = 1, and the cursor
        // "S1-2" drops "S1-" and gives n = 3.
        const auto page = [](const standin::Request& request) {
            const std::string query = "?" + request.body;
            const std::string shop = standin::QueryValue(query, "albumId").value_or("");
            const std::string cursor = standin::QueryValue(query, "timestamp").value_or("");
            const int n = cursor.empty() ? 1 : std::stoi(cursor.substr(shop.size() + 1)) + 1;
            const std::string name = shop + " p" + std::to_string(n);
            return JsonOk(PageAnswer({Goods(JsonString(name + " a"), "", "", ""),
                                      Goods(JsonString(name + " b"), "", "", "")},
                                     shop + "-" + std::to_string(n)));
        };
        // Only next pages go through the holder.
        standin::Handler next = held.Holding(page);
        server_.Handle(kGoodsPath, [page, next](const standin::Request& request) {
            return request.body.find("slipType=1") == std::string::npos ? page(request)
                                                                        : next(request);
        });
    }

    // A "下一页" as the menu item starts it; returns once its rows are listed.
    void NextPage(std::size_t requestsBefore) {
        // Waits for the page count to grow, then checks that exactly one more request was sent.
        const int pagesBefore = goodsPageCount;
        StartNextGoodsPage();
        ASSERT_TRUE(WaitUntil([&] { return goodsPageCount > pagesBefore; }));
        EXPECT_EQ(server_.Requests().size(), requestsBefore + 1);
    }
};

// Checks that blank titles, made only of ASCII or full-width spaces or empty, are not listed,
// while the status still counts all six items. Column 1 numbers only the listed rows.
TEST_F(GoodsPagesTest, ShopClickListsNonBlankTitlesWhileTheStatusCountsEveryItem) {
    const std::string answer = PageAnswer(
        {
            Goods(JsonString(Utf8(u8"新款\\n外套")), R"("128")", "1-2", R"(["u1","u2"])"),
            // Blank titles: ASCII and full-width spaces only, and empty.
            Goods(JsonString(Utf8(u8" \u3000 ")), R"("5")", "x", R"(["x"])"),
            Goods(R"("")", R"("5")", "x", ""),
            // An emoji alone becomes "??" and is removed: a row with an empty title.
            Goods(JsonString(Utf8(u8"\U0001F642")), R"("0")", "1-3", "[]"),
            // A genuine "??" goes too; a blank or missing price gives no icon.
            Goods(R"("a??b\tc")", Utf8(u8"\" \u3000\""), "1-4", ""),
            Goods(R"("tab\tonly")", "", "", R"(["v"])"),
        },
        "1700", Utf8(u8"好的"));
    server_.Answer(kGoodsPath, JsonOk(answer));

    ClickListRow(followedShopsList().GetHandle(), 2);

    EXPECT_EQ(BodiesSent(), std::vector<std::string>{FirstPageBody("S2")});
    EXPECT_EQ(GoodsRows(), (Rows{{"1", "新款\t外套", "128", "1-2", R"(["u1","u2"])", "1"},
                                 {"2", "", "0", "1-3", "[]", "1"},
                                 {"3", "ab\tc", "", "1-4", "", "0"},
                                 {"4", "tab\tonly", "", "", R"(["v"])", "0"}}));
    // The clicked row 2 is red.
    EXPECT_EQ(ShopBackgrounds(), (std::vector<Argb>{kWhite, kRed, kWhite}));
    EXPECT_EQ(statusBarLabel->Text(), Status(1, "好的", 6, 4));
    // The clipboard holds the whole answer converted to GBK.
    EXPECT_EQ(ClipboardText(), Utf8ToGbk(answer));
    EXPECT_EQ(currentAlbumId, "S2");
    EXPECT_EQ(goodsPageTimestamp, "1700");
}

// Checks that next pages send back the cursor of the previous answer and append rows, and that a
// shop click starts the list over.
TEST_F(GoodsPagesTest, NextPagesSendTheCursorBackAndAppendWhileAShopClickRestarts) {
    // Each answer's cursor is the number of requests seen so far.
    int served = 0;
    server_.Handle(kGoodsPath, [&served](const standin::Request&) {
        ++served;
        const std::string n = std::to_string(served);
        return JsonOk(PageAnswer({Goods(JsonString("p" + n + "a"), "", "", ""),
                                  Goods(JsonString("p" + n + "b"), "", "", "")},
                                 "c" + n));
    });

    ClickListRow(followedShopsList().GetHandle(), 1);
    NextPage(1);
    // After the first next page: page 2, an empty errmsg, 2 items and 4 rows in all.
    EXPECT_EQ(statusBarLabel->Text(), Status(2, "", 2, 4));
    NextPage(2);
    // The fourth request, a first page for S3.
    ClickListRow(followedShopsList().GetHandle(), 3);

    EXPECT_EQ(BodiesSent(),
              (std::vector<std::string>{FirstPageBody("S1"), NextPageBody("S1", "c1"),
                                        NextPageBody("S1", "c2"), FirstPageBody("S3")}));
    // The second shop's list starts at row 1, and the page number runs on.
    EXPECT_EQ(goodsList().ItemCount(), 2);
    EXPECT_EQ(goodsList().GetItemText(1, 1), "1");
    EXPECT_EQ(goodsList().GetItemText(1, 2), "p4a");
    EXPECT_EQ(statusBarLabel->Text(), Status(4, "", 2, 2));
    EXPECT_EQ(goodsPageTimestamp, "c4");
}

// Checks that quick next pages are sent one at a time, each carrying the cursor the page before it
// set.
TEST_F(GoodsPagesTest, QuickNextPagesAreFetchedInTurnEachWithTheCursorBeforeIt) {
    standin::HeldAnswers held;
    ServeShopPages(held);
    ClickListRow(followedShopsList().GetHandle(), 1);

    StartNextGoodsPage();
    // Two quick requests, but only one reaches the server until its answer is released.
    StartNextGoodsPage();
    ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 1; }));
    held.ReleaseOne();
    // The second page is asked for only once the first is listed.
    ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 2; }));
    // When the second request arrives, page 2 is already listed and its cursor S1-2 stored, which
    // is the cursor that request carries.
    EXPECT_EQ(goodsPageCount, 2);
    EXPECT_EQ(goodsPageTimestamp, "S1-2");
    held.ReleaseOne();
    ASSERT_TRUE(WaitUntil([] { return goodsPageCount == 3; }));

    EXPECT_EQ(BodiesSent(),
              (std::vector<std::string>{FirstPageBody("S1"), NextPageBody("S1", "S1-1"),
                                        NextPageBody("S1", "S1-2")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"S1 p1 a", "S1 p1 b", "S1 p2 a", "S1 p2 b",
                                                  "S1 p3 a", "S1 p3 b"}));
    // Numbering runs on across pages, up to 6.
    EXPECT_EQ(goodsList().GetItemText(6, 1), "6");
    EXPECT_EQ(goodsPageTimestamp, "S1-3");
    EXPECT_EQ(statusBarLabel->Text(), Status(3, "", 2, 6));
}

// Checks that a next page overtaken by a shop click is dropped whole.
TEST_F(GoodsPagesTest, ANextPageOverTakenByAShopClickIsDroppedWhole) {
    standin::HeldAnswers held;
    ServeShopPages(held);
    ClickListRow(followedShopsList().GetHandle(), 1);
    StartNextGoodsPage();
    ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 1; }));

    ClickListRow(followedShopsList().GetHandle(), 3);
    const Listing secondShop = Shown();
    EXPECT_EQ(secondShop.rows.size(), 2u);
    EXPECT_EQ(secondShop.cursor, "S3-1");
    // Asked for while the first shop's page is under way: it waits for that one.
    StartNextGoodsPage();
    // The S1 next page's answer arrives after the click. The S3 next page is sent only after it,
    // and the listing stays unchanged.
    held.ReleaseOne();
    ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 2; }));
    EXPECT_EQ(Shown(), secondShop);

    held.ReleaseOne();
    // Count 3: S1's first page, S3's first page and S3's next page; the dropped S1 page is not
    // counted.
    ASSERT_TRUE(WaitUntil([] { return goodsPageCount == 3; }));
    EXPECT_EQ(BodiesSent(),
              (std::vector<std::string>{FirstPageBody("S1"), NextPageBody("S1", "S1-1"),
                                        FirstPageBody("S3"), NextPageBody("S3", "S3-1")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"S3 p1 a", "S3 p1 b", "S3 p2 a", "S3 p2 b"}));
    EXPECT_EQ(goodsPageTimestamp, "S3-2");
    EXPECT_EQ(statusBarLabel->Text(), Status(3, "", 2, 4));
}

// Checks that a shop click drops the next pages not yet sent.
TEST_F(GoodsPagesTest, AShopClickDropsTheNextPagesNotSentYet) {
    // Five quick "下一页" on the first shop, then a click on the third: with the first request
    // under way, or before the worker has sent it.
    for (const bool firstSent : {true, false}) {
        SCOPED_TRACE(firstSent ? "first request under way" : "nothing sent yet");
        std::optional<standin::HeldAnswers> held(std::in_place);
        ServeShopPages(*held);
        // The loop runs twice on one fixture, so the first pass's requests are cleared.
        server_.ClearRequests();
        const int pagesBefore = goodsPageCount;
        ClickListRow(followedShopsList().GetHandle(), 1);
        std::vector<Routine> kept;
        if (!firstSent) {
            SetThreadHold([&kept](const Routine& routine) {
                kept.push_back(routine);
                return true;
            });
        }
        for (int click = 1; click <= 5; ++click) {
            StartNextGoodsPage();
        }
        SetThreadHold(nullptr);
        if (firstSent) {
            ASSERT_TRUE(WaitUntil([&] { return held->Arrived() == 1; }));
        }

        ClickListRow(followedShopsList().GetHandle(), 3);
        const Listing thirdShop = Shown();
        // From here on every next page is answered at once.
        held.reset();
        if (!firstSent) {
            ASSERT_EQ(kept.size(), 1u);
            // Run after the shop click, the kept routine must send nothing for S1.
            ASSERT_TRUE(StartThread(kept.front()));
        }
        ASSERT_TRUE(WaitForWorkers());

        std::vector<std::string> bodies = {FirstPageBody("S1"), FirstPageBody("S3")};
        if (firstSent) {
            // With the first request under way, only its S1-1 next page went out; the other four
            // clicks sent nothing.
            bodies.insert(bodies.begin() + 1, NextPageBody("S1", "S1-1"));
        }
        EXPECT_EQ(BodiesSent(), bodies);
        EXPECT_EQ(Shown(), thirdShop);
        EXPECT_EQ(Titles(), (std::vector<std::string>{"S3 p1 a", "S3 p1 b"}));
        // Only the two first pages are counted.
        EXPECT_EQ(goodsPageCount, pagesBefore + 2);
    }
}

// Checks that a next page numbers on after the listed rows, and that an empty cursor in its answer
// is stored as empty.
TEST_F(GoodsPagesTest, NextPageAppendsAfterTheListedRowsNumberingOn) {
    server_.Handle(kGoodsPath, [](const standin::Request& request) {
        const bool next = request.body.find("slipType=1") != std::string::npos;
        return JsonOk(PageAnswer({Goods(JsonString(next ? "n1" : "f1"), "", "", ""),
                                  Goods(JsonString(next ? "n2" : "f2"), "", "", "")},
                                 next ? "" : "c1"));
    });
    ClickListRow(followedShopsList().GetHandle(), 1);
    NextPage(1);

    EXPECT_EQ(GoodsRows(), (Rows{{"1", "f1", "", "", "", "0"},
                                 {"2", "f2", "", "", "", "0"},
                                 {"3", "n1", "", "", "", "0"},
                                 {"4", "n2", "", "", "", "0"}}));
    EXPECT_EQ(goodsPageTimestamp, "");
}

// Checks that a failed answer lists nothing, clears the old cursor and still counts a page. The
// clipboard gets the raw body when the server was reached, and is emptied otherwise.
TEST_F(GoodsPagesTest, FailedAnswersListNothingYetCountThePageAndEmptyTheClipboard) {
    struct Case {
        const char* name;
        bool reachable;
        standin::Response answer;
    };
    const std::vector<Case> cases = {
        {"service unreachable", false, {}},
        {"error page", true, standin::Response::Status(500, "<html>busy</html>")},
        {"not JSON", true, JsonOk("{\"result\":")},
    };
    int page = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goodsPageTimestamp = "old";
        server_.Answer(kGoodsPath, c.answer);
        std::optional<standin::ClosedPort> closed;
        if (!c.reachable) {
            closed.emplace();
            albumServiceHost = "127.0.0.1:" + std::to_string(closed->Port());
        }
        SetClipboardText("before");

        ClickListRow(followedShopsList().GetHandle(), 1);

        EXPECT_EQ(goodsList().ItemCount(), 0);
        EXPECT_EQ(goodsPageTimestamp, "");
        // The page number rises with each case because every failed click still counts a page;
        // SetUp set the count to 0.
        EXPECT_EQ(statusBarLabel->Text(), Status(++page, "", 0, 0));
        EXPECT_EQ(ClipboardText(), c.reachable ? Utf8ToGbk(c.answer.body) : "");
        albumServiceHost = server_.HostPort();
    }
}

// Checks that without a chosen shop, the requests carry an empty album and cursor.
TEST_F(GoodsPagesTest, WithoutAChosenShopTheRequestsCarryAnEmptyAlbumAndCursor) {
    server_.Answer(kGoodsPath, JsonOk(PageAnswer({Goods(R"("g")", "", "", "")}, "")));
    // "下一页" before any shop click.
    NextPage(0);
    EXPECT_EQ(goodsList().ItemCount(), 1);
    // A press below the last shop leaves no current row: every shop turns white.
    ClickListRow(followedShopsList().GetHandle(), 2);
    // Row 0 is the press below the last shop; it sends a first page with an empty album.
    ClickListRow(followedShopsList().GetHandle(), 0);

    EXPECT_EQ(BodiesSent(), (std::vector<std::string>{NextPageBody("", ""), FirstPageBody("S2"),
                                                      FirstPageBody("")}));
    EXPECT_EQ(ShopBackgrounds(), (std::vector<Argb>{kWhite, kWhite, kWhite}));
    // The last answer again holds one item, which replaces the earlier row.
    EXPECT_EQ(goodsList().ItemCount(), 1);
}

}  // namespace
