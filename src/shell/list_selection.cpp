/*
 * Handles clicks on both pages' item and address lists. A left click on an item list fills the
 * title box and address list through ShowClickedItem, which is told by an ItemPage which lists,
 * title column and box to use. The click then ends the page's older preview loads and starts a
 * loader thread. Right clicks highlight the row and open the list's menu.
 */
#include "shell/list_selection.h"

#include <cstdint>
#include <string>

#include "album/row_highlight.h"
#include "globals/globals.h"
#include "media/preview_loader.h"
#include "platform/json/json_object.h"
#include "platform/text/text_search.h"
#include "platform/ui/desktop.h"
#include "platform/ui/threads.h"

namespace {

constexpr int kImageUrlsColumn = 5;

// Holds only references, built per call from the page's global controls. With updateEachRow set,
// Update runs after each address is added (home page); otherwise there is only the final redraw.
struct ItemPage {
    ListView& items;
    int titleColumn;
    Edit& titleBox;
    ListView& imageUrls;
    bool updateEachRow;
};

// Shows the current item's title and lists its image addresses in array order.
void ShowClickedItem(const ItemPage& page) {
    const int row = HighlightCurrentRow(page.items);
    // The lists keep line feeds as tabs.
    page.titleBox.SetText(
        ReplaceSubText(page.items.GetItemText(row, page.titleColumn), "\t", "\n"));
    page.imageUrls.DeleteAllItems();
    JsonObject urls;
    urls.Parse(page.items.GetItemText(row, kImageUrlsColumn));
    // This is the root array's element count. Elements are read by zero-based paths, so j runs
    // from 1 to count and j - 1 indexes: two addresses give "[0]" and "[1]".
    const std::int32_t count = urls.GetCount("");
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::string url = urls.GetText("[" + std::to_string(j - 1) + "]");
        const int added = page.imageUrls.InsertItem();
        // The address list has one column, 1, which CopyCurrentUrl reads back.
        page.imageUrls.SetItemText(added, 1, url);
        if (page.updateEachRow) {
            page.imageUrls.Update();
        }
    }
    page.imageUrls.Redraw();
}

void CopyCurrentUrl(const ListView& list) {
    SetClipboardText(list.GetItemText(list.CurrentItem(), 1));
}

void HighlightAndShowMenu(ListView& list, PopupMenu& menu) {
    HighlightCurrentRow(list);
    mainWindow->ShowPopupMenu(menu);
}

}  // namespace

void OnGoodsClicked() {
    ShowClickedItem({goodsList(), 2, *homeTitleEdit, goodsImageUrlList(), true});
    // Older loads end even while previews are unticked, so no late picture of the previous item
    // lands; a new loader starts only while previews are ticked.
    SupersedeGoodsPreviews();
    if (previewCheckBox().Checked()) {
        StartThread(RunLoadGoodsPreviews);
    }
}

void OnResultClicked() {
    ShowClickedItem({searchResultsList(), 3, searchTitleEdit(), searchImageUrlList(), false});
    // Ended here, not when the new loader's thread gets going: a picture of the older item
    // arriving in between would stay in its box.
    SupersedeResultPreviews();
    StartThread(RunLoadPreviews);
}

void OnGoodsRightClicked() {
    HighlightAndShowMenu(goodsList(), *goodsMenu);
}

void OnResultRightClicked() {
    HighlightAndShowMenu(searchResultsList(), *searchResultMenu);
}

void OnGoodsImageUrlRightClicked() {
    HighlightAndShowMenu(goodsImageUrlList(), *goodsUrlMenu);
}

void OnImageUrlRightClicked() {
    HighlightAndShowMenu(searchImageUrlList(), *searchUrlMenu);
}

void OnGoodsImageUrlClicked() {
    HighlightCurrentRow(goodsImageUrlList());
}

void OnImageUrlClicked() {}

void CopySelectedGoodsImageUrl() {
    CopyCurrentUrl(goodsImageUrlList());
}

void CopySelectedImageUrl() {
    CopyCurrentUrl(searchImageUrlList());
}
