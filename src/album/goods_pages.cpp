#include "album/goods_pages.h"

#include "album/album_requests.h"
#include "album/row_highlight.h"
#include "album/session_cookie.h"
#include "globals/globals.h"
#include "platform/json/json_object.h"
#include "platform/text/charset.h"
#include "platform/text/text_search.h"
#include "platform/ui/desktop.h"
#include "platform/ui/threads.h"
#include "platform/ui/toolkit.h"

std::string currentAlbumId;
std::string goodsPageTimestamp;
std::int32_t goodsPageCount = 0;

namespace {

constexpr int kPriceImage = 1;

// The UI thread's alone. "下一页" clicks whose request is not sent yet, and whether the one
// worker that sends them in turn is under way.
int pagesWaiting = 0;
bool fetcherRunning = false;
// Counts shop clicks: an answer fetched for an earlier one is dropped.
int shopListing = 0;

// One fixed text of 94 bytes before the page number.
constexpr std::string_view kStatusHead =
    "验证Cookie成功               |               欢迎使用......               |"
    "               第 [";

bool IsBlank(std::string_view text) {
    return RemoveAllSpaces(text).empty();
}

void AppendGoodsRow(const JsonObject& answer, const std::string& prefix) {
    const std::string title = answer.GetText(prefix + "].title");
    const std::string price = answer.GetText(prefix + "].price");
    const std::string time = answer.GetText(prefix + "].time");
    const std::string images = answer.GetSubObject(prefix + "].imgsSrc").ToText();
    if (IsBlank(title)) {
        return;
    }
    ListView& list = goodsList();
    const int row = list.InsertItem();
    list.SetItemText(row, 1, std::to_string(row));
    // "??" is what the GBK conversion makes of an emoji.
    list.SetItemText(row, 2, ReplaceSubText(ReplaceSubText(title, "??", ""), "\n", "\t"));
    if (IsBlank(price)) {
        list.SetItemText(row, 3, "");
    } else {
        list.SetItemText(row, 3, price, kPriceImage);
    }
    list.SetItemText(row, 4, time);
    list.SetItemText(row, 5, images);
    list.Update();
}

}  // namespace

void OnShopClicked() {
    ++shopListing;
    // The waiting clicks were made for the shop listed before.
    pagesWaiting = 0;
    const int row = HighlightCurrentRow(followedShopsList());
    goodsList().DeleteAllItems();
    currentAlbumId = followedShopsList().GetItemText(row, 4);
    FillGoodsList(Utf8ToGbk(GoodsPageRequest(currentAlbumId)));
}

void FillGoodsList(std::string_view answerText) {
    JsonObject answer;
    answer.Parse(answerText);
    SetClipboardText(answerText);
    ++goodsPageCount;
    goodsPageTimestamp = answer.GetText("result.pagination.pageTimestamp");
    const std::int32_t count = answer.GetCount("result.items");
    for (std::int32_t i = 1; i <= count; ++i) {
        AppendGoodsRow(answer, "result.items[" + std::to_string(i - 1));
    }
    statusBarLabel->SetText(std::string(kStatusHead) + std::to_string(goodsPageCount) + "]页 " +
                            answer.GetText("errmsg") + "   获取到： " + std::to_string(count) +
                            " 条 共获取 " + std::to_string(goodsList().ItemCount()) + " 条");
    goodsList().Redraw();
}

void StartNextGoodsPage() {
    bool startFetcher = false;
    RunOnUiThread([&startFetcher] {
        ++pagesWaiting;
        startFetcher = !fetcherRunning;
        fetcherRunning = true;
    });
    // A worker already under way sends this request after its own.
    if (startFetcher && !StartThread(FetchNextGoodsPage)) {
        RunOnUiThread([] {
            pagesWaiting = 0;
            fetcherRunning = false;
        });
    }
}

void FetchNextGoodsPage() {
    // The page state belongs to the UI thread: each request reads it there once the page before
    // has been handled, and hands its answer back whole. Pages are fetched one at a time, so
    // two clicks ask for two successive cursors.
    while (true) {
        bool more = false;
        std::string albumId;
        std::string cursor;
        int listing = 0;
        RunOnUiThread([&] {
            // Ends on the UI thread, so a click from now on starts a new worker.
            more = pagesWaiting > 0;
            fetcherRunning = more;
            if (more) {
                --pagesWaiting;
                albumId = currentAlbumId;
                cursor = goodsPageTimestamp;
                listing = shopListing;
            }
        });
        if (!more) {
            return;
        }
        const std::string answer = Utf8ToGbk(GoodsNextPageRequest(albumId, cursor));
        RunOnUiThread([&] {
            // A shop clicked meanwhile has its own listing and cursor: leave them untouched.
            if (listing == shopListing) {
                FillGoodsList(answer);
            }
        });
    }
}
