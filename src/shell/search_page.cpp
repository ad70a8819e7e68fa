/*
 * Lays out the search page on searchPageHandle: the keyword box and button, the results and
 * address lists, the title box, the status label, nine thumbnail boxes, the enlarge box, and a
 * note that saving uses the home page's folder. It also fills the page's two pop-up menus, which
 * the lists open on right click.
 */
#include "shell/search_page.h"

#include "album/search_pages.h"
#include "globals/globals.h"
#include "platform/ui/colour.h"
#include "shell/enlarge_settings.h"
#include "shell/list_selection.h"
#include "shell/popup_menus.h"
#include "shell/thumb_layout.h"

namespace {

void CreateResultLists() {
    searchResultsList().Create(searchPageHandle, 30, 80, 300, 500);
    searchResultsList().OnItemLeftClick(OnResultClicked);
    searchResultsList().OnItemRightClick(OnResultRightClicked);
    // The columns are numbered 1 to 5 in this order: OnResultClicked reads the title from column 3
    // and the JSON address array from the hidden column 5.
    searchResultsList().InsertColumn("#", 80);
    searchResultsList().InsertColumn("商户", 120);
    searchResultsList().InsertColumn("标题", 300);
    searchResultsList().InsertColumn("图片数量", 0);
    searchResultsList().InsertColumn("图片组", 0);

    searchImageUrlList().Create(
        searchPageHandle, 360, 70, 330, 540,
        {.textColour = ArgbFromColour(0xFF0090), .showHeader = false, .hoverHighlight = false});
    searchImageUrlList().OnItemLeftClick(OnImageUrlClicked);
    searchImageUrlList().OnItemRightClick(OnImageUrlRightClicked);
    searchImageUrlList().InsertColumn("图片地址", 300);
}

}  // namespace

void BuildSearchPage() {
    searchGroupBox().Create(searchPageHandle, 15, 10, 330, 600, "搜索操作");
    searchKeywordEdit().Create(searchPageHandle, 30, 40, 200, 30);
    searchButton().Create(searchPageHandle, 235, 40, 90, 30, "搜索");
    searchButton().OnClick(SearchMoments);
    CreateResultLists();
    searchTitleEdit().Create(searchPageHandle, 700, 70, 370, 150, "",
                             {.multiLine = true,
                              .horizontalScroll = true,
                              .verticalScroll = true,
                              .wordWrap = false,
                              .align = 0});
    searchStatusLabel().Create(searchPageHandle, 30, 580, 270, 25, "",
                               {.textColour = ArgbFromColour(0xFF8800), .align = kAlignCenter});
    for (int k = 1; k <= 9; ++k) {
        const ThumbRect rect = ThumbRectOf(k);
        searchThumbs[k].Create(searchPageHandle, rect.x, rect.y, rect.width, rect.height);
    }
    // Both menus are filled here, before BuildMainWindow creates the home page.
    FillSearchUrlMenu();
    FillSearchResultMenu();
    searchEnlargeCheckBox().Create(searchPageHandle, 360, 35, 500, 25, kEnlargeBoxText);
    // Ticked only as a start: ApplyEnlargeSettings later sets it from the search settings file. No
    // click handler is bound to this box here.
    searchEnlargeCheckBox().SetChecked(true);
    savePathNoteLabel().Create(searchPageHandle, 360, 10, 300, 25, "保存路径和主页一致......");
}
