#pragma once

// Turns the one window, already at its main-view size, into the main view: the tab strip with
// the home and search pages, the status bar, the pop-up menus and the enlarge settings.
void BuildMainWindow();
