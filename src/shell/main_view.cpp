/*
 * Builds the main view in a fixed order. The version check starts first on its own thread. The tab
 * strip comes before the pages because it supplies homePageHandle and searchPageHandle. The
 * enlarge settings come last, after both pages have created their check boxes.
 */
#include "shell/main_view.h"

#include "globals/globals.h"
#include "platform/ui/colour.h"
#include "platform/ui/threads.h"
#include "shell/enlarge_settings.h"
#include "shell/home_page.h"
#include "shell/popup_menus.h"
#include "shell/search_page.h"
#include "shell/status_bar.h"
#include "shell/tab_ex.h"
#include "shell/version_check.h"

namespace {

void CreateMainTabs() {
    mainTabs->Create(mainWindowHandle, 0, 35, 1200, 610, ArgbFromColour(0), kTabExTabWidth,
                     kTabExTabHeight, 10);
    mainTabs->AddTab("主页");
    mainTabs->AddTab("搜索");
    mainTabs->Redraw();
    homePageHandle = mainTabs->GetTabPage(1);
    searchPageHandle = mainTabs->GetTabPage(2);
}

}  // namespace

void BuildMainWindow() {
    StartThread(RunUpdateCheck);
    CreateMainTabs();
    BuildSearchPage();
    BuildHomePage();
    CreateStatusBar();
    FillGoodsUrlMenu();
    FillGoodsMenu();
    ApplyEnlargeSettings();
}
