/*
 * Gives each of the four exports (the current row or all rows, of the search results or of the
 * goods list) a chain of menu handler, thread starter, thunk and member that ends in
 * ExportListItems. A menu handler calls its starter, which hands the thunk to StartThread. The
 * thunk calls the member, which fills an ExportKind with its list, title column, row choice and
 * subfolder.
 */
#include "globals/globals.h"
#include "media/export_items.h"
#include "media/export_list_items.h"
#include "platform/ui/threads.h"

namespace {

// Column titles: "标题" in the search results, "商品标题" in the goods list.
constexpr int kSearchTitleColumn = 3;
// Both row choices of a list share its title column, so only the list and the row choice tell the
// four members apart.
constexpr int kGoodsTitleColumn = 2;
constexpr const char* kOneRowFolder = "\\单条\\";
constexpr const char* kAllRowsFolder = "\\全部\\";

}  // namespace

void ExportSelectedItem() {
    // The current row only, so this export goes under the one-row subfolder.
    ExportListItems({searchResultsList(), kSearchTitleColumn, ExportRows::Current, kOneRowFolder});
}

void ExportAllItems() {
    ExportListItems({searchResultsList(), kSearchTitleColumn, ExportRows::All, kAllRowsFolder});
}

void ExportSelectedGoods() {
    ExportListItems({goodsList(), kGoodsTitleColumn, ExportRows::Current, kOneRowFolder});
}

void ExportAllGoods() {
    ExportListItems({goodsList(), kGoodsTitleColumn, ExportRows::All, kAllRowsFolder});
}

void ExportSelectedItemThunk() {
    ExportSelectedItem();
}

void ExportAllItemsThunk() {
    ExportAllItems();
}

void ExportSelectedGoodsThunk() {
    ExportSelectedGoods();
}

void ExportAllGoodsThunk() {
    ExportAllGoods();
}

void StartExportSelectedItem() {
    StartThread(ExportSelectedItemThunk);
}

void StartExportAllItems() {
    StartThread(ExportAllItemsThunk);
}

void StartExportSelectedGoods() {
    StartThread(ExportSelectedGoodsThunk);
}

void StartExportAllGoods() {
    StartThread(ExportAllGoodsThunk);
}

void OnExportSelectedMenu() {
    StartExportSelectedItem();
}

void OnExportAllMenu() {
    StartExportAllItems();
}

void OnExportSelectedGoodsMenu() {
    StartExportSelectedGoods();
}

void OnExportAllGoodsMenu() {
    StartExportAllGoods();
}
