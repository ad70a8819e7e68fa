/*
 * Lays out the home page on homePageHandle at fixed pixel positions: the profile box with its
 * sign-in switch and status label, the preview and enlarge check boxes, the save-folder row, nine
 * thumbnail boxes and three lists. Clicks on the lists go to the list_selection handlers. The
 * goods list draws its icons from goodsImageList, which BuildHomePage initialises before
 * CreateLists hands it over.
 */
#include "shell/home_page.h"

#include "album/goods_pages.h"
#include "globals/globals.h"
#include "globals/icons.h"
#include "platform/ui/colour.h"
#include "shell/enlarge_settings.h"
#include "shell/list_selection.h"
#include "shell/save_folder.h"
#include "shell/sign_out.h"
#include "shell/thumb_layout.h"

namespace {

void CreateProfileControls() {
    profileGroupBox().Create(homePageHandle, 15, 10, 330, 600, "个人信息");
    welcomeLabel().Create(homePageHandle, 30, 40, 230, 20, "欢迎您，");
    switchLoginButton->Create(homePageHandle, 270, 35, 60, 30, "切换登录");
    switchLoginButton->OnClick(OnSwitchLoginClicked);
    // Shows the clicked goods item's title, with tabs turned back into line feeds; without word
    // wrap, long lines scroll sideways.
    homeTitleEdit->Create(homePageHandle, 700, 70, 370, 150, "",
                          {.multiLine = true,
                           .horizontalScroll = true,
                           .verticalScroll = true,
                           .wordWrap = false,
                           .align = 0});
    homeStatusLabel->Create(homePageHandle, 30, 580, 270, 25, "",
                            {.textColour = ArgbFromColour(0xFF8800), .align = kAlignCenter});
}

void CreateCheckBoxes() {
    previewCheckBox().Create(homePageHandle, 360, 10, 120, 25, "是否预览图片");
    previewCheckBox().SetChecked(true);
    homeEnlargeCheckBox().Create(homePageHandle, 360, 35, 500, 25, kEnlargeBoxText);
    // Ticked only as a start: ApplyEnlargeSettings, the last step of BuildMainWindow, sets it from
    // the home settings file.
    homeEnlargeCheckBox().SetChecked(true);
    homeEnlargeCheckBox().OnClick(OnHomeEnlargeToggled);
}

void CreateSaveFolderControls() {
    savePathLabel->Create(homePageHandle, 700, 10, 95, 25, "下载保存路径：");
    savePathEdit->Create(homePageHandle, 800, 10, 200, 25, defaultSaveFolder);
    savePathButton->Create(homePageHandle, 1005, 10, 40, 25, "...");
    savePathButton->OnClick(ChooseSaveFolder);
}

void CreateLists() {
    followedShopsList().Create(homePageHandle, 30, 70, 300, 500, {.showHeader = false});
    followedShopsList().InsertColumn("商户名", 180);
    followedShopsList().InsertColumn("今日", 50);
    followedShopsList().InsertColumn("总数", 60);
    // A width of 0 hides the column, while its text stays in each row.
    followedShopsList().InsertColumn("ID", 0);
    followedShopsList().Update();
    followedShopsList().OnItemLeftClick(OnShopClicked);

    goodsList().Create(homePageHandle, 360, 70, 330, 300, {.imageList = &*goodsImageList});
    // The first column stays left-aligned whatever is asked.
    goodsList().InsertColumn("序号", 50, kAlignCenter);
    goodsList().InsertColumn("商品标题", 120);
    goodsList().InsertColumn("价格", 70);
    goodsList().InsertColumn("发布时间", 90, kAlignCenter);
    // The hidden column 5 holds the item's image addresses as a JSON array, which ShowClickedItem
    // reads. It also reads the title from column 2, so the column order must not change.
    goodsList().InsertColumn("图片组", 0);
    goodsList().Update();
    goodsList().OnItemLeftClick(OnGoodsClicked);
    goodsList().OnItemRightClick(OnGoodsRightClicked);

    goodsImageUrlList().Create(
        homePageHandle, 360, 380, 330, 230,
        {.textColour = ArgbFromColour(0xFF0090), .showHeader = false, .hoverHighlight = false});
    goodsImageUrlList().InsertColumn("图片", 330);
    goodsImageUrlList().OnItemRightClick(OnGoodsImageUrlRightClicked);
    goodsImageUrlList().OnItemLeftClick(OnGoodsImageUrlClicked);
}

}  // namespace

void BuildHomePage() {
    CreateProfileControls();
    CreateCheckBoxes();
    // The icons are 16 by 16, and priceIcon becomes the list's first image.
    goodsImageList->Init(16, 16);
    goodsImageList->AddFromBytes(priceIcon);
    CreateSaveFolderControls();
    for (int k = 1; k <= 9; ++k) {
        // Boxes 1 to 9 get the same rectangles as the search page's thumbnails; element 0 of
        // homeThumbs is not created here.
        const ThumbRect rect = ThumbRectOf(k);
        homeThumbs[k].Create(homePageHandle, rect.x, rect.y, rect.width, rect.height);
    }
    CreateLists();
}
