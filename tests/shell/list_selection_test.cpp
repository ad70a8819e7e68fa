/*
 * Tests what clicks on the goods, search result and picture address lists of the main view do. The
 * ItemPage table lets each item test run on both pages by naming each page's item list, title
 * column, title box, address list and thumbnails. Item rows keep a JSON array of picture addresses
 * in their fifth column, served by the test server. The tests then check the title box, the
 * address list, the red mark on the current row, the thumbnails filled by the background loader,
 * the pop-up menus and the clipboard. Held server answers and held thread starts let the tests fix
 * the order in which an older loader and a newer one run.
 */
#include <functional>
#include <string>
#include <vector>

#include "album/album_lists_fixture.h"
#include "album/goods_pages.h"
#include "album/search_pages.h"
#include "album/worker_wait.h"
#include "platform/text/bytes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/threads.h"
#include "shell/list_probe.h"
#include "shell/list_selection.h"
#include "support/album_standin.h"
#include "support/png_image.h"
#include "support/toolkit_test_env.h"

namespace {

// Backgrounds are ARGB: the current row is red and every other row is white.
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kWhite = 0xFFFFFFFF;
const std::string kPicturePath = "/pic";

// Each member is called when it is used, so it reaches the controls that exist at that moment.
struct ItemPage {
    const char* name;
    std::function<ListView&()> items;
    // The title sits in column 2 on the goods list and column 3 on the search results.
    int titleColumn;
    std::function<Edit&()> titleBox;
    std::function<ListView&()> imageUrls;
    std::function<ImageBox&(int)> thumb;
};

const ItemPage kPages[] = {
    {"home", goodsList, 2, []() -> Edit& { return *homeTitleEdit; }, goodsImageUrlList,
     [](int k) -> ImageBox& { return homeThumbs[k]; }},
    {"search", searchResultsList, 3, searchTitleEdit, searchImageUrlList,
     [](int k) -> ImageBox& { return searchThumbs[k]; }},
};

std::vector<std::string> Column1(const ListView& list) {
    std::vector<std::string> texts;
    for (int row = 1; row <= list.ItemCount(); ++row) {
        texts.push_back(list.GetItemText(row, 1));
    }
    return texts;
}

std::vector<Argb> Backgrounds(const ListView& list) {
    std::vector<Argb> colours;
    for (int row = 1; row <= list.ItemCount(); ++row) {
        colours.push_back(list.ItemBackground(row));
    }
    return colours;
}

// For example, RedAt(2, 3) gives white, red, white, while a current row of 0 leaves every row
// white, which matches having no current row.
std::vector<Argb> RedAt(int current, int rows) {
    std::vector<Argb> colours(static_cast<std::size_t>(rows), kWhite);
    if (current >= 1) {
        colours[static_cast<std::size_t>(current - 1)] = kRed;
    }
    return colours;
}

class ListSelectionTest : public AlbumListsTest {
protected:
    void SetUp() override {
        AlbumListsTest::SetUp();
        // A small PNG is served at kPicturePath, and picture_ keeps its bytes so a thumbnail can
        // be filled with a known image and compared later.
        const std::string png = standin::PngImage(2, 2, 1, {0, 255, 255, 0});
        picture_ = Bytes(png.begin(), png.end());
        server_.Answer(kPicturePath, standin::Response::Ok(png, "image/png"));
    }

    // Twelve picture addresses on the stand-in, told apart by their query.
    std::vector<std::string> Addresses() const {
        std::vector<std::string> addresses;
        for (int j = 1; j <= 12; ++j) {
            // Every address shares kPicturePath and only the query differs, so PicturesAsked
            // counts requests for all of them.
            addresses.push_back(server_.Url(kPicturePath + "?n=" + std::to_string(j)));
        }
        return addresses;
    }

    static std::string JsonArray(const std::vector<std::string>& texts) {
        std::string json = "[";
        for (const std::string& text : texts) {
            // A comma goes before every string but the first, since json.size() is 1 only while
            // the bracket alone is there; for example, {"a", "b"} gives ["a","b"].
            json += (json.size() > 1 ? ",\"" : "\"") + text + "\"";
        }
        return json + "]";
    }

    // Rows: 1 with a title over two lines and twelve addresses, 2 without addresses, 3 with a
    // cell that is not JSON.
    void FillItems(ListView& items, int titleColumn) const {
        const std::string images[] = {JsonArray(Addresses()), "", "not json"};
        for (int row = 1; row <= 3; ++row) {
            items.InsertItem();
            items.SetItemText(row, 1, std::to_string(row));
            // Row 1's title holds a tab, which the click shows in the title box as a line break
            // (a\nb).
            items.SetItemText(row, titleColumn, row == 1 ? "a\tb" : "t" + std::to_string(row));
            items.SetItemText(row, 5, images[row - 1]);
        }
    }

    // Counts only requests for the picture path, whatever their query, and leaves every other path
    // out.
    std::size_t PicturesAsked() const {
        std::size_t asked = 0;
        for (const standin::Request& request : server_.Requests()) {
            asked += request.Path() == kPicturePath ? 1 : 0;
        }
        return asked;
    }

    Bytes picture_;
};

TEST_F(ListSelectionTest, ItemClickShowsTitleAndAddressesInOrderAndLoadsThePreviews) {
    for (const ItemPage& page : kPages) {
        SCOPED_TRACE(page.name);
        FillItems(page.items(), page.titleColumn);

        ClickListRow(page.items().GetHandle(), 1);
        EXPECT_EQ(page.titleBox().Text(), "a\nb");
        EXPECT_EQ(Column1(page.imageUrls()), Addresses());
        // Clicking row 1 of three marks it red and leaves the other two rows white.
        EXPECT_EQ(Backgrounds(page.items()), RedAt(1, 3));
        // The loader takes the first nine addresses.
        ASSERT_TRUE(WaitUntil([&] { return !page.thumb(9).Image().empty(); }));
        EXPECT_EQ(page.thumb(1).Image().empty(), false);

        // No addresses, a cell that is not JSON, and no current row: an empty address list; the
        // loader then empties the thumbnails.
        for (int row : {2, 3, 0}) {
            SCOPED_TRACE(row);
            // Thumbnail 9 is refilled before each click so that the wait below proves this click's
            // loader emptied it.
            page.thumb(9).SetImage(picture_);
            ClickListRow(page.items().GetHandle(), row);
            // Row 0 clicks below the last row, which leaves no current item and an empty title.
            EXPECT_EQ(page.titleBox().Text(), row == 0 ? "" : "t" + std::to_string(row));
            EXPECT_EQ(page.imageUrls().ItemCount(), 0);
            EXPECT_EQ(Backgrounds(page.items()), RedAt(row, 3));
            ASSERT_TRUE(WaitUntil([&] { return page.thumb(9).Image().empty(); }));
        }
    }
}

TEST_F(ListSelectionTest, GoodsClickWithPreviewsUntickedLeavesTheThumbnails) {
    FillItems(goodsList(), 2);
    // With previews unticked, the click still fills the address list, but no picture is asked for
    // and the thumbnail keeps its image.
    previewCheckBox().SetChecked(false);
    homeThumbs[1].SetImage(picture_);

    ClickListRow(goodsList().GetHandle(), 1);
    // A fixed wait, since there is no event to wait for when nothing should happen; it gives any
    // loader time to have asked.
    Delay(300);

    EXPECT_EQ(Column1(goodsImageUrlList()), Addresses());
    EXPECT_EQ(homeThumbs[1].Image(), picture_);
    EXPECT_EQ(PicturesAsked(), 0u);
}

TEST_F(ListSelectionTest, GoodsClickWithPreviewsUntickedEndsTheLoaderStillRunning) {
    // Row 1's first picture is held back while the user clicks row 2 with previews off.
    standin::HeldAnswers held;
    const std::string png = standin::PngImage(2, 2, 1, {9, 9, 9, 9});
    // Answers on /held wait until released, so row 1's loader stays stuck on its first address.
    server_.Handle("/held", held.Holding([png](const standin::Request&) {
        return standin::Response::Ok(png, "image/png");
    }));
    FillItems(goodsList(), 2);
    // Row 1 gets two addresses: the held one, then the second of the twelve.
    goodsList().SetItemText(1, 5, JsonArray({server_.Url("/held"), Addresses()[1]}));
    homeThumbs[1].SetImage(picture_);

    ClickListRow(goodsList().GetHandle(), 1);
    ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 1; }));
    previewCheckBox().SetChecked(false);
    // Row 3's cell is not JSON, so this click leaves the address list empty.
    ClickListRow(goodsList().GetHandle(), 3);
    held.ReleaseOne();
    ASSERT_TRUE(WaitForWorkers());

    // The older item's picture never lands, and its loader reads no further address.
    EXPECT_EQ(homeThumbs[1].Image(), picture_);
    // This count is zero because Addresses()[1] lies on kPicturePath, so any request for it would
    // have been counted.
    EXPECT_EQ(PicturesAsked(), 0u);
}

TEST_F(ListSelectionTest, AnItemClickEndsTheOlderLoaderBeforeItsOwnLoaderStarts) {
    const std::string older = standin::PngImage(2, 2, 1, {9, 9, 9, 9});
    for (const ItemPage& page : kPages) {
        SCOPED_TRACE(page.name);
        // Row 1's only picture is held back; row 2 has no address.
        standin::HeldAnswers held;
        // Each page gets its own path so the second page's handler does not collide with the first
        // page's.
        const std::string heldPath = std::string("/held-") + page.name;
        server_.Handle(heldPath, held.Holding([older](const standin::Request&) {
            return standin::Response::Ok(older, "image/png");
        }));
        FillItems(page.items(), page.titleColumn);
        page.items().SetItemText(1, 5, JsonArray({server_.Url(heldPath)}));
        page.thumb(1).SetImage(picture_);
        ClickListRow(page.items().GetHandle(), 1);
        ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 1; }));

        // The click on row 2 is handled, but its loader is kept from starting until the older
        // picture has arrived and its loader has ended.
        std::vector<Routine> kept;
        // Returning true keeps every routine about to start as a thread from starting, which here
        // catches row 2's loader.
        SetThreadHold([&kept](const Routine& routine) {
            kept.push_back(routine);
            return true;
        });
        ClickListRow(page.items().GetHandle(), 2);
        // The hold is cleared before the release, so no later thread start is kept.
        SetThreadHold(nullptr);
        ASSERT_EQ(kept.size(), 1u);
        held.ReleaseOne();
        ASSERT_TRUE(WaitForWorkers());
        // The older picture arrived after row 2 was clicked, yet thumbnail 1 still shows picture_.
        EXPECT_EQ(page.thumb(1).Image(), picture_);

        // Row 2's loader then clears the boxes.
        ASSERT_TRUE(StartThread(kept.front()));
        ASSERT_TRUE(WaitForWorkers());
        EXPECT_TRUE(page.thumb(1).Image().empty());
    }
}

TEST_F(ListSelectionTest, AddressListClickHighlightsOnlyOnTheHomePage) {
    // Both address lists get three rows and a click on row 2, but only the goods list marks that
    // row red.
    for (ListView* list : {&goodsImageUrlList(), &searchImageUrlList()}) {
        for (const char* url : {"u1", "u2", "u3"}) {
            list->SetItemText(list->InsertItem(), 1, url);
        }
        ClickListRow(list->GetHandle(), 2);
    }
    EXPECT_EQ(Backgrounds(goodsImageUrlList()), RedAt(2, 3));
    EXPECT_EQ(Backgrounds(searchImageUrlList()), RedAt(0, 3));
}

TEST_F(ListSelectionTest, RightClickMakesTheRowCurrentAndOpensTheListsMenu) {
    const std::vector<std::string> exportEntries = {"导出本条", "-", "导出全部", "-", "下一页"};
    struct Case {
        const char* name;
        std::function<ListView&()> list;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"goods", goodsList, exportEntries},
        {"results", searchResultsList, exportEntries},
        {"goods addresses", goodsImageUrlList, {"复制图片地址"}},
        {"result addresses", searchImageUrlList, {"复制图片网址"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int row = 1; row <= 3; ++row) {
            c.list().SetItemText(c.list().InsertItem(), 1, "r" + std::to_string(row));
        }
        // A right-click on row 2 makes it current, while one on row 0 below the last row leaves no
        // current row; the same menu opens either way.
        for (int row : {2, 0}) {
            std::vector<std::string> shown;
            // Set up before the click because the menu only appears once the click is handled, and
            // the empty pick closes it.
            AnswerNextPopupMenu("", &shown);
            ClickListRow(c.list().GetHandle(), row, true);
            EXPECT_EQ(shown, c.entries);
            EXPECT_EQ(c.list().CurrentItem(), row);
            EXPECT_EQ(Backgrounds(c.list()), RedAt(row, 3));
        }
    }
}

TEST_F(ListSelectionTest, CopyItemsPutTheRowsAddressOnTheClipboard) {
    struct Case {
        std::function<ListView&()> list;
        std::string item;
    };
    const Case cases[] = {{goodsImageUrlList, "复制图片地址"},
                          {searchImageUrlList, "复制图片网址"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (const char* url : {"http://a/1.jpg", "http://a/2.jpg"}) {
            c.list().SetItemText(c.list().InsertItem(), 1, url);
        }
        for (const auto& [row, expected] :
             std::vector<std::pair<int, std::string>>{{2, "http://a/2.jpg"}, {0, ""}}) {
            // A known text goes on the clipboard first, so the empty result expected for row 0
            // shows the copy entry replaced it.
            SetClipboardText("before");
            std::vector<std::string> shown;
            AnswerNextPopupMenu(c.item, &shown);
            ClickListRow(c.list().GetHandle(), row, true);
            EXPECT_EQ(ClipboardText(), expected);
        }
    }
}

TEST_F(ListSelectionTest, NextPageItemsFetchTheNextPageOfTheirList) {
    // Both paths answer with an empty JSON object, since only the request that was sent is
    // checked.
    server_.Answer("/album/personal/all", standin::Response::Ok("{}"));
    server_.Answer(standin::kMomentsPath, standin::Response::Ok("{}"));
    // This is search state the next-page request reads; the results list's request must carry
    // timestamp c9.
    searchKeywordEncoded = "%61";
    searchPageTimestamp = "c9";
    const int pagesBefore = goodsPageCount;
    for (ListView* list : {&goodsList(), &searchResultsList()}) {
        list->SetItemText(list->InsertItem(), 1, "1");
        std::vector<std::string> shown;
        AnswerNextPopupMenu("下一页", &shown);
        ClickListRow(list->GetHandle(), 1, true);
        // There is one request per list, because ClearRequests empties the log after each one.
        ASSERT_TRUE(WaitUntil([&] { return server_.Requests().size() == 1; }));
        const standin::Request request = server_.Requests().front();
        if (list == &goodsList()) {
            EXPECT_EQ(request.Path(), "/album/personal/all");
            // The goods list's next page sends slipType=1 in its body.
            EXPECT_NE(request.body.find("slipType=1"), std::string::npos);
        } else {
            EXPECT_EQ(request.Path(), standin::kMomentsPath);
            EXPECT_EQ(standin::QueryValue(request.target, "timestamp"), "c9");
        }
        // The goods page is handled on its worker: wait until it has been, so the worker
        // does not outlive the test (the status bar holds its welcome text from the start).
        ASSERT_TRUE(WaitUntil([&] { return goodsPageCount == pagesBefore + 1; }));
        server_.ClearRequests();
    }
    // Reset so that later tests start without any search state.
    searchKeywordEncoded.clear();
    searchPageTimestamp.clear();
}

}  // namespace
