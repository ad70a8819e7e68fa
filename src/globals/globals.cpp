/*
 * Defines the global UI holders, each empty until ConstructGlobals runs, and the plain globals,
 * which start at zero or empty. ForEachGlobal names every holder once, so construction and release
 * walk the same order. A holder defined here but left out of that list stays empty and aborts on
 * first use.
 */
#include "globals/globals.h"

Global<Window> mainWindow;
Global<ImageBox> qrImageBox;
Global<CheckButton> autoLoginCheckBox;
Global<Label> qrHintLabel;
Global<Tab_Ex> mainTabs;
GlobalArray<GroupBox, 10> searchGroupBoxes;
GlobalArray<Edit, 10> searchEdits;
GlobalArray<Button, 10> searchButtons;
GlobalArray<ListView, 10> searchLists;
GlobalArray<Label, 10> searchLabels;
GlobalArray<ImageBox, 10> searchThumbs;
Global<PopupMenu> searchUrlMenu;
Global<PopupMenu> searchResultMenu;
GlobalArray<CheckButton, 10> searchCheckBoxes;
GlobalArray<GroupBox, 10> homeGroupBoxes;
GlobalArray<Label, 10> homeLabels;
Global<Button> switchLoginButton;
Global<Edit> homeTitleEdit;
Global<Label> homeStatusLabel;
GlobalArray<CheckButton, 3> homeCheckBoxes;
Global<ImageList> goodsImageList;
Global<Label> savePathLabel;
Global<Edit> savePathEdit;
Global<Button> savePathButton;
GlobalArray<ImageBox, 10> homeThumbs;
GlobalArray<ListView, 10> homeLists;
Global<Label> statusBarLabel;
Global<PopupMenu> goodsUrlMenu;
Global<PopupMenu> goodsMenu;
Global<Timer> hoverTimer;
Global<ImageBox> hoverPreviewBox;

// Zero until RunStartup loads the helper module and creates the window.
ModuleBase helperLibraryModule = 0;
Handle mainWindowHandle = 0;
Handle homePageHandle = 0;
Handle searchPageHandle = 0;
std::int32_t searchEnlargeFlag = 0;
Bytes homeHoverImage;
Bytes searchHoverImage;

namespace {

// Calls the operation on every global object, in declaration order.
template <class Operation>
void ForEachGlobal(Operation operation) {
    // The generic lambdas passed in serve both Global and GlobalArray, whose Construct and Release
    // share their names.
    operation(mainWindow);
    operation(qrImageBox);
    operation(autoLoginCheckBox);
    operation(qrHintLabel);
    operation(mainTabs);
    operation(searchGroupBoxes);
    operation(searchEdits);
    operation(searchButtons);
    operation(searchLists);
    operation(searchLabels);
    operation(searchThumbs);
    operation(searchUrlMenu);
    operation(searchResultMenu);
    operation(searchCheckBoxes);
    operation(homeGroupBoxes);
    operation(homeLabels);
    operation(switchLoginButton);
    operation(homeTitleEdit);
    operation(homeStatusLabel);
    operation(homeCheckBoxes);
    operation(goodsImageList);
    operation(savePathLabel);
    operation(savePathEdit);
    operation(savePathButton);
    operation(homeThumbs);
    operation(homeLists);
    operation(statusBarLabel);
    operation(goodsUrlMenu);
    operation(goodsMenu);
    operation(hoverTimer);
    operation(hoverPreviewBox);
}

}  // namespace

// Must run before any toolkit object is touched, which is why RunProgram calls it first.
void ConstructGlobals() {
    ForEachGlobal([](auto& global) { global.Construct(); });
}

// Releases in the same order as construction, not in reverse; the two byte blocks are cleared by
// assigning empty ones.
void DestroyGlobals() {
    ForEachGlobal([](auto& global) { global.Release(); });
    homeHoverImage = Bytes{};
    searchHoverImage = Bytes{};
}
