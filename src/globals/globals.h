/*
 * Declares the UI holders shared by the shell, album and media code, and the named accessors that
 * give array slots their roles. Every accessor goes through GlobalArray's check. A slot outside 1
 * to N, or use before ConstructGlobals, therefore aborts with a message.
 */
#pragma once

#include <cstdint>
#include <string>

#include "globals/global_holder.h"
#include "platform/text/bytes.h"
#include "platform/ui/button.h"
#include "platform/ui/check_button.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/handle.h"
#include "platform/ui/image_box.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/window.h"
#include "shell/tab_ex.h"

// The program's global UI objects, in declaration order (also the order of construction and of
// release). Shell, album and media read and fill them; see ConstructGlobals.
extern Global<Window> mainWindow;
// The three sign-in controls: ShowSignInView creates them and EnterSignedIn destroys them once the
// user is signed in.
extern Global<ImageBox> qrImageBox;
extern Global<CheckButton> autoLoginCheckBox;
extern Global<Label> qrHintLabel;
extern Global<Tab_Ex> mainTabs;
extern GlobalArray<GroupBox, 10> searchGroupBoxes;
extern GlobalArray<Edit, 10> searchEdits;
extern GlobalArray<Button, 10> searchButtons;
extern GlobalArray<ListView, 10> searchLists;
extern GlobalArray<Label, 10> searchLabels;
extern GlobalArray<ImageBox, 10> searchThumbs;
extern Global<PopupMenu> searchUrlMenu;
extern Global<PopupMenu> searchResultMenu;
extern GlobalArray<CheckButton, 10> searchCheckBoxes;
extern GlobalArray<GroupBox, 10> homeGroupBoxes;
extern GlobalArray<Label, 10> homeLabels;
extern Global<Button> switchLoginButton;
extern Global<Edit> homeTitleEdit;
extern Global<Label> homeStatusLabel;
extern GlobalArray<CheckButton, 3> homeCheckBoxes;
extern Global<ImageList> goodsImageList;
extern Global<Label> savePathLabel;
extern Global<Edit> savePathEdit;
extern Global<Button> savePathButton;
extern GlobalArray<ImageBox, 10> homeThumbs;
extern GlobalArray<ListView, 10> homeLists;
extern Global<Label> statusBarLabel;
extern Global<PopupMenu> goodsUrlMenu;
extern Global<PopupMenu> goodsMenu;
extern Global<Timer> hoverTimer;
extern Global<ImageBox> hoverPreviewBox;

// Other globals; they need no construction and start 0 or empty.
extern ModuleBase helperLibraryModule;
// Handles of the window and the tab pages; each is zero until the toolkit creates it.
extern Handle mainWindowHandle;
extern Handle homePageHandle;
extern Handle searchPageHandle;
extern std::int32_t searchEnlargeFlag;
extern Bytes homeHoverImage;
extern Bytes searchHoverImage;

// Allocates every global object above, in declaration order; no toolkit call.
void ConstructGlobals();
// Releases every global object and block, in declaration order.
void DestroyGlobals();

// The named elements of the arrays.
inline GroupBox& profileGroupBox() { return homeGroupBoxes[1]; }
// Each index must stay within its array's size: homeCheckBoxes holds 3, so homeEnlargeCheckBox's 2
// fits, but an index of 4 would abort.
inline Label& welcomeLabel() { return homeLabels[1]; }
inline CheckButton& previewCheckBox() { return homeCheckBoxes[1]; }
inline CheckButton& homeEnlargeCheckBox() { return homeCheckBoxes[2]; }
// followedShopsList, goodsList and goodsImageUrlList share homeLists as slots 1 to 3 of 10.
inline ListView& followedShopsList() { return homeLists[1]; }
inline ListView& goodsList() { return homeLists[2]; }
inline ListView& goodsImageUrlList() { return homeLists[3]; }
inline GroupBox& searchGroupBox() { return searchGroupBoxes[1]; }
inline Edit& searchKeywordEdit() { return searchEdits[1]; }
inline Edit& searchTitleEdit() { return searchEdits[2]; }
inline Button& searchButton() { return searchButtons[1]; }
// The results list and the image URL list are slots 1 and 2 of searchLists; FillSearchResults
// fills the first.
inline ListView& searchResultsList() { return searchLists[1]; }
inline ListView& searchImageUrlList() { return searchLists[2]; }
inline Label& searchStatusLabel() { return searchLabels[1]; }
// savePathNoteLabel takes slot 6 of searchLabels; slots 2 to 5 have no accessor here.
inline Label& savePathNoteLabel() { return searchLabels[6]; }
inline CheckButton& searchEnlargeCheckBox() { return searchCheckBoxes[2]; }
