#include "shell/popup_menus.h"

#include "globals/globals.h"
#include "globals/icons.h"
#include "platform/ui/colour.h"

namespace {

constexpr Argb kMenuColour = ArgbFromColour(0xFF0000);

void AddItem(PopupMenu& menu, std::string_view text, const Bytes& icon) {
    menu.AddItem(text, icon, MenuEntryKind::Item, Routine{});
}

void AddSeparator(PopupMenu& menu) {
    menu.AddItem("-", Bytes{}, MenuEntryKind::Separator, Routine{});
}

// "导出本条", separator, "导出全部", separator, "下一页".
void AddExportEntries(PopupMenu& menu) {
    AddItem(menu, "导出本条", exportItemIcon);
    AddSeparator(menu);
    AddItem(menu, "导出全部", exportAllIcon);
    AddSeparator(menu);
    AddItem(menu, "下一页", nextPageIcon);
}

}  // namespace

void FillSearchUrlMenu() {
    AddItem(*searchUrlMenu, "复制图片网址", copyUrlIcon);
    searchUrlMenu->SetColour(kMenuColour);
}

void FillSearchResultMenu() {
    searchResultMenu->SetColour(kMenuColour);
    AddExportEntries(*searchResultMenu);
}

void FillGoodsUrlMenu() {
    AddItem(*goodsUrlMenu, "复制图片地址", copyUrlIcon);
    goodsUrlMenu->SetColour(kMenuColour);
}

void FillGoodsMenu() {
    AddExportEntries(*goodsMenu);
    goodsMenu->SetColour(kMenuColour);
}
