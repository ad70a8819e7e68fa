/*
 * Fills the four pop-up menus. Each address list's menu gets one copy item; each item list's menu
 * gets export-one, export-all and next-page entries with separators between them. All four take
 * kMenuColour. BuildSearchPage fills the search menus, and BuildMainWindow fills the goods menus
 * after the pages exist.
 */
#include "shell/popup_menus.h"

#include <utility>

#include "album/goods_pages.h"
#include "album/search_pages.h"
#include "globals/globals.h"
#include "globals/icons.h"
#include "media/export_items.h"
#include "platform/ui/colour.h"
#include "shell/list_selection.h"

namespace {

constexpr Argb kMenuColour = ArgbFromColour(0xFF0000);

void AddItem(PopupMenu& menu, std::string_view text, const Bytes& icon, Routine routine) {
    menu.AddItem(text, icon, MenuEntryKind::Item, std::move(routine));
}

void AddSeparator(PopupMenu& menu) {
    // A separator carries the text "-", no icon and an empty routine; its kind is what marks it.
    menu.AddItem("-", Bytes{}, MenuEntryKind::Separator, Routine{});
}

// "导出本条", separator, "导出全部", separator, "下一页".
void AddExportEntries(PopupMenu& menu, Routine exportOne, Routine exportAll, Routine nextPage) {
    AddItem(menu, "导出本条", exportItemIcon, std::move(exportOne));
    AddSeparator(menu);
    AddItem(menu, "导出全部", exportAllIcon, std::move(exportAll));
    AddSeparator(menu);
    AddItem(menu, "下一页", nextPageIcon, std::move(nextPage));
}

}  // namespace

void FillSearchUrlMenu() {
    // The copy routine puts column 1 of the address list's current row onto the clipboard.
    AddItem(*searchUrlMenu, "复制图片网址", copyUrlIcon, CopySelectedImageUrl);
    searchUrlMenu->SetColour(kMenuColour);
}

void FillSearchResultMenu() {
    searchResultMenu->SetColour(kMenuColour);
    AddExportEntries(*searchResultMenu, OnExportSelectedMenu, OnExportAllMenu, LoadNextSearchPage);
}

void FillGoodsUrlMenu() {
    AddItem(*goodsUrlMenu, "复制图片地址", copyUrlIcon, CopySelectedGoodsImageUrl);
    goodsUrlMenu->SetColour(kMenuColour);
}

void FillGoodsMenu() {
    AddExportEntries(*goodsMenu, OnExportSelectedGoodsMenu, OnExportAllGoodsMenu,
                     StartNextGoodsPage);
    goodsMenu->SetColour(kMenuColour);
}
