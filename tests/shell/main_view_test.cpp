/*
 * Checks the main view that BuildMainView creates under the temporary home. It covers which tab
 * and page show first, where each control sits on its parent, the control texts, the list columns,
 * the exact status bar text, the four menus and the five icons. It also checks that the build
 * works when run on a worker thread while the UI thread keeps running. Placements are compared
 * field by field under a trace naming the control, so a failing check names it.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "globals/icons.h"
#include "platform/ui/threads.h"
#include "shell/main_view_fixture.h"

namespace {

// Holds the expected parent handle and the pixel geometry relative to that parent.
struct Placement {
    const char* name;
    const Control* control;
    Handle parent;
    int x, y, width, height;
};

// Reports visibility as the widget system gives it for the control's handle.
bool Shown(const Control& control) {
    return WidgetVisible(control.GetHandle());
}

bool HeaderShown(const ListView& list) {
    return ListHeaderShown(list.GetHandle());
}

}  // namespace

TEST_F(MainViewTest, OpensOnTheHomeTabWithTheSearchPageHidden) {
    BuildMainView();
    // The window is shown so the visibility checks reflect it being on screen, where the hidden
    // page must stay hidden.
    mainWindow->Show();

    // Tab 1 is the home page: it is the one visible, while the search page is not.
    EXPECT_EQ(mainTabs->GetCurrentTab(), 1);
    ASSERT_NE(homePageHandle, 0);
    ASSERT_NE(searchPageHandle, 0);
    EXPECT_TRUE(WidgetVisible(homePageHandle));
    EXPECT_FALSE(WidgetVisible(searchPageHandle));
    EXPECT_TRUE(Shown(followedShopsList()));
    EXPECT_FALSE(Shown(searchResultsList()));
    EXPECT_TRUE(Shown(*statusBarLabel));

    EXPECT_TRUE(previewCheckBox().Checked());
    // These are defaults the build sets: previews ticked, the save path, and one image in the
    // goods image list.
    EXPECT_EQ(savePathEdit->Text(), "D:\\Pv");
    EXPECT_EQ(welcomeLabel().Text(), "欢迎您，");
    EXPECT_EQ(goodsImageList->Count(), 1);
}

TEST_F(MainViewTest, PlacesEveryControlOnItsParent) {
    BuildMainView();
    const Handle home = homePageHandle;
    const Handle search = searchPageHandle;
    const Handle window = mainWindowHandle;
    // Thumbnails are 120 pixels square on a 125-pixel grid starting at (700, 230), with thumbnail
    // k in row (k-1)/3 and column (k-1)%3; for example, home 5 sits at (825, 355) and search 3 at
    // (950, 230).
    const std::vector<Placement> placements = {
        {"mainTabs", &*mainTabs, window, 0, 35, 1200, 610},
        {"profileGroupBox", &profileGroupBox(), home, 15, 10, 330, 600},
        {"welcomeLabel", &welcomeLabel(), home, 30, 40, 230, 20},
        {"switchLoginButton", &*switchLoginButton, home, 270, 35, 60, 30},
        {"homeTitleEdit", &*homeTitleEdit, home, 700, 70, 370, 150},
        {"homeStatusLabel", &*homeStatusLabel, home, 30, 580, 270, 25},
        {"previewCheckBox", &previewCheckBox(), home, 360, 10, 120, 25},
        {"homeEnlargeCheckBox", &homeEnlargeCheckBox(), home, 360, 35, 500, 25},
        {"savePathLabel", &*savePathLabel, home, 700, 10, 95, 25},
        {"savePathEdit", &*savePathEdit, home, 800, 10, 200, 25},
        {"savePathButton", &*savePathButton, home, 1005, 10, 40, 25},
        {"homeThumbs 1", &homeThumbs[1], home, 700, 230, 120, 120},
        {"homeThumbs 5", &homeThumbs[5], home, 825, 355, 120, 120},
        {"homeThumbs 9", &homeThumbs[9], home, 950, 480, 120, 120},
        {"followedShopsList", &followedShopsList(), home, 30, 70, 300, 500},
        {"goodsList", &goodsList(), home, 360, 70, 330, 300},
        {"goodsImageUrlList", &goodsImageUrlList(), home, 360, 380, 330, 230},
        {"searchGroupBox", &searchGroupBox(), search, 15, 10, 330, 600},
        {"searchKeywordEdit", &searchKeywordEdit(), search, 30, 40, 200, 30},
        {"searchButton", &searchButton(), search, 235, 40, 90, 30},
        {"searchResultsList", &searchResultsList(), search, 30, 80, 300, 500},
        {"searchImageUrlList", &searchImageUrlList(), search, 360, 70, 330, 540},
        {"searchTitleEdit", &searchTitleEdit(), search, 700, 70, 370, 150},
        {"searchStatusLabel", &searchStatusLabel(), search, 30, 580, 270, 25},
        {"searchThumbs 3", &searchThumbs[3], search, 950, 230, 120, 120},
        {"searchThumbs 4", &searchThumbs[4], search, 700, 355, 120, 120},
        {"searchThumbs 8", &searchThumbs[8], search, 825, 480, 120, 120},
        {"searchEnlargeCheckBox", &searchEnlargeCheckBox(), search, 360, 35, 500, 25},
        {"savePathNoteLabel", &savePathNoteLabel(), search, 360, 10, 300, 25},
        {"statusBarLabel", &*statusBarLabel, window, 0, 660, 1200, 20},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        // An ASSERT, so a control that was never created ends the test before its geometry is
        // read.
        ASSERT_TRUE(p.control->IsCreated());
        EXPECT_EQ(p.control->Parent(), p.parent);
        EXPECT_EQ(p.control->Left(), p.x);
        EXPECT_EQ(p.control->Top(), p.y);
        EXPECT_EQ(p.control->Width(), p.width);
        EXPECT_EQ(p.control->Height(), p.height);
    }
    // Every thumbnail on both pages exists, and the home thumbnails start with no image.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_TRUE(homeThumbs[k].IsCreated()) << k;
        EXPECT_TRUE(searchThumbs[k].IsCreated()) << k;
        EXPECT_TRUE(homeThumbs[k].Image().empty()) << k;
    }
    // Only the named elements are created.
    EXPECT_FALSE(homeThumbs[10].IsCreated());
    EXPECT_FALSE(homeLists[4].IsCreated());
    EXPECT_FALSE(homeCheckBoxes[3].IsCreated());
    EXPECT_FALSE(searchLabels[2].IsCreated());
}

TEST_F(MainViewTest, ShowsTheTextsOfItsControls) {
    BuildMainView();
    EXPECT_EQ(switchLoginButton->Text(), "切换登录");
    EXPECT_EQ(previewCheckBox().Text(), "是否预览图片");
    const std::string enlarge = "是否实时放大图片[如果软件崩溃.请关闭我.关闭后需重启程序才能生效]";
    EXPECT_EQ(homeEnlargeCheckBox().Text(), enlarge);
    EXPECT_EQ(searchEnlargeCheckBox().Text(), enlarge);
    EXPECT_EQ(savePathLabel->Text(), "下载保存路径：");
    EXPECT_EQ(savePathButton->Text(), "...");
    EXPECT_EQ(searchButton().Text(), "搜索");
    EXPECT_EQ(savePathNoteLabel().Text(), "保存路径和主页一致......");
    EXPECT_EQ(homeStatusLabel->Text(), "");
    EXPECT_EQ(homeStatusLabel->TextColour(), 0xFF0088FFu);
    EXPECT_EQ(searchStatusLabel().TextColour(), 0xFF0088FFu);
    EXPECT_EQ(homeTitleEdit->Text(), "");
    EXPECT_EQ(searchKeywordEdit().Text(), "");
    // Captions are read back as UTF-8, so the expected texts go through Utf8 as well.
    EXPECT_EQ(GroupBoxCaption(profileGroupBox().GetHandle()), Utf8(u8"个人信息"));
    EXPECT_EQ(GroupBoxCaption(searchGroupBox().GetHandle()), Utf8(u8"搜索操作"));
}

TEST_F(MainViewTest, ListsHaveTheirColumnsAndHiddenColumnsKeepText) {
    BuildMainView();
    struct Column {
        const ListView* list;
        int column;
        const char8_t* title;
        int width;
    };
    // A width of 0 marks a hidden column, such as the shop ID, picture count and image group
    // columns.
    const std::vector<Column> columns = {
        {&followedShopsList(), 1, u8"商户名", 180},
        {&followedShopsList(), 2, u8"今日", 50},
        {&followedShopsList(), 3, u8"总数", 60},
        {&followedShopsList(), 4, u8"ID", 0},
        {&goodsList(), 1, u8"序号", 50},
        {&goodsList(), 2, u8"商品标题", 120},
        {&goodsList(), 3, u8"价格", 70},
        {&goodsList(), 4, u8"发布时间", 90},
        {&goodsList(), 5, u8"图片组", 0},
        {&goodsImageUrlList(), 1, u8"图片", 330},
        {&searchResultsList(), 1, u8"#", 80},
        {&searchResultsList(), 2, u8"商户", 120},
        {&searchResultsList(), 3, u8"标题", 300},
        {&searchResultsList(), 4, u8"图片数量", 0},
        {&searchResultsList(), 5, u8"图片组", 0},
        {&searchImageUrlList(), 1, u8"图片地址", 300},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(Utf8(c.title));
        EXPECT_EQ(ColumnTitle(c.list->GetHandle(), c.column), Utf8(c.title));
        EXPECT_EQ(c.list->ColumnWidth(c.column), c.width);
    }
    EXPECT_EQ(followedShopsList().ColumnCount(), 4);
    EXPECT_EQ(goodsList().ColumnCount(), 5);
    EXPECT_EQ(goodsImageUrlList().ColumnCount(), 1);
    EXPECT_EQ(searchResultsList().ColumnCount(), 5);
    EXPECT_EQ(searchImageUrlList().ColumnCount(), 1);

    EXPECT_FALSE(HeaderShown(followedShopsList()));
    EXPECT_TRUE(HeaderShown(goodsList()));
    EXPECT_FALSE(HeaderShown(goodsImageUrlList()));
    EXPECT_TRUE(HeaderShown(searchResultsList()));
    EXPECT_FALSE(HeaderShown(searchImageUrlList()));

    struct Hidden {
        ListView* list;
        int column;
    };
    // Hidden columns still keep their text: each gets a JSON array like an image group cell and
    // must read back unchanged.
    for (const Hidden& h : {Hidden{&followedShopsList(), 4}, Hidden{&goodsList(), 5},
                            Hidden{&searchResultsList(), 4}, Hidden{&searchResultsList(), 5}}) {
        const int row = h.list->InsertItem();
        const std::string text = "[\"http://img.example/" + std::to_string(h.column) + ".jpg\"]";
        h.list->SetItemText(row, h.column, text);
        EXPECT_EQ(h.list->GetItemText(row, h.column), text);
    }
}

TEST_F(MainViewTest, StatusBarHoldsTheExactWelcomeText) {
    BuildMainView();
    // The size of 75 holds when each of the eight Chinese characters takes two bytes, as in GBK:
    // 45 spaces, 2 bars, 6 letters, 6 dots and 16 bytes of Chinese.
    const std::string expected = "验证Cookie成功" + std::string(15, ' ') + "|" +
                                 std::string(15, ' ') + "欢迎使用......" + std::string(15, ' ') +
                                 "|";
    EXPECT_EQ(expected.size(), 75u);
    EXPECT_EQ(statusBarLabel->Text(), expected);
}

TEST_F(MainViewTest, MenusHoldTheirEntriesInOrder) {
    BuildMainView();
    struct Entry {
        std::string text;
        MenuEntryKind kind;
        const Bytes* icon;
    };
    // Separators carry no icon and are compared against an empty byte vector.
    const Bytes none;
    const std::vector<Entry> exportEntries = {
        {"导出本条", MenuEntryKind::Item, &exportItemIcon}, {"-", MenuEntryKind::Separator, &none},
        {"导出全部", MenuEntryKind::Item, &exportAllIcon},  {"-", MenuEntryKind::Separator, &none},
        {"下一页", MenuEntryKind::Item, &nextPageIcon},
    };
    struct Menu {
        const char* name;
        const PopupMenu* menu;
        std::vector<Entry> entries;
    };
    const std::vector<Menu> menus = {
        {"searchUrlMenu", &*searchUrlMenu, {{"复制图片网址", MenuEntryKind::Item, &copyUrlIcon}}},
        {"searchResultMenu", &*searchResultMenu, exportEntries},
        {"goodsUrlMenu", &*goodsUrlMenu, {{"复制图片地址", MenuEntryKind::Item, &copyUrlIcon}}},
        {"goodsMenu", &*goodsMenu, exportEntries},
    };
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.name);
        // All four menus share the colour 0xFF0000FF.
        EXPECT_EQ(m.menu->Colour(), 0xFF0000FFu);
        ASSERT_EQ(m.menu->EntryCount(), static_cast<int>(m.entries.size()));
        // Menu entries count from 1, while the expected entries are indexed from 0.
        for (int i = 1; i <= m.menu->EntryCount(); ++i) {
            const Entry& e = m.entries[i - 1];
            EXPECT_EQ(m.menu->EntryText(i), e.text) << i;
            EXPECT_EQ(m.menu->EntryKind(i), e.kind) << i;
            EXPECT_EQ(m.menu->EntryIcon(i), *e.icon) << i;
        }
    }
}

TEST_F(MainViewTest, IconsAreSixteenPixelPngs) {
    for (const Bytes* icon :
         {&priceIcon, &copyUrlIcon, &exportItemIcon, &exportAllIcon, &nextPageIcon}) {
        ASSERT_GE(icon->size(), 24u);
        // PNG signature, then IHDR: width 16, height 16, depth 8, colour type 6 (RGBA).
        const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), icon->begin()));
        // IHDR stores width and height as big-endian 32-bit numbers, so the low bytes at offsets
        // 19 and 23 hold the 16s, followed by bit depth at 24 and colour type at 25.
        EXPECT_EQ((*icon)[19], 16);
        EXPECT_EQ((*icon)[23], 16);
        EXPECT_EQ((*icon)[24], 8);
        EXPECT_EQ((*icon)[25], 6);
    }
    // Each decodes: the goods list's image list takes the price icon as image 1.
    ImageList list;
    // The list takes 16 by 16 images, and a result above 0 counts as a decoded icon.
    list.Init(16, 16);
    for (const Bytes* icon :
         {&priceIcon, &copyUrlIcon, &exportItemIcon, &exportAllIcon, &nextPageIcon}) {
        EXPECT_GT(list.AddFromBytes(*icon), 0);
    }
}

// The sign-in thread enters the main view while the UI thread runs its loop.
TEST_F(MainViewTest, BuildsFromAWorkerThread) {
    OpenMainWindow();
    mainWindow->Show();
    std::atomic<bool> done = false;
    std::thread worker([&] {
        BuildMainWindow();
        done = true;
    });
    // Polls in 10 ms steps for up to 20 seconds; Delay keeps the UI loop running while the worker
    // builds.
    for (int waited = 0; !done && waited < 20000; waited += 10) {
        Delay(10);
    }
    // The thread is joined before the check so it is never destroyed while still joinable.
    worker.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(mainTabs->GetCurrentTab(), 1);
    EXPECT_TRUE(Shown(followedShopsList()));
    EXPECT_FALSE(Shown(searchResultsList()));
    EXPECT_EQ(statusBarLabel->Top(), 660);
    EXPECT_EQ(goodsMenu->EntryCount(), 5);
    // A build from the worker still binds all nine home thumbnails, since with no settings file
    // start-up turns enlarging on.
    EXPECT_EQ(BoundHoverCount(homeThumbs), 9);
}
