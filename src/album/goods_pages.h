#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The goods listing of one followed shop: the shop of the last click and the cursor of the
// last goods answer handled. Changed on the UI thread only.
extern std::string currentAlbumId;
extern std::string goodsPageTimestamp;
// Goods answers handled since start; never reset.
extern std::int32_t goodsPageCount;

// Left click on followedShopsList: highlights the shop, clears goodsList and lists the shop's
// first page; the request holds the UI thread until answered.
void OnShopClicked();

// Maps one goods answer (GBK) into goodsList, the page state, statusBarLabel and the clipboard.
void FillGoodsList(std::string_view answer);

// The goodsMenu item "下一页": the next page is fetched on a worker thread, after every page
// asked for before it has been handled. A shop click drops the requests not sent yet, and the
// answer to the one under way when it comes.
void StartNextGoodsPage();
// The body of that worker: fetches the pages asked for, one at a time, until none is left.
void FetchNextGoodsPage();
