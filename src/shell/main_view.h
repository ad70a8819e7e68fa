#pragma once

// Turns the one window, already at its main-view size, into the main view: the tab strip with
// the home and search pages, the status bar, the pop-up menus and the enlarge settings. First
// starts the version check on a worker thread.
void BuildMainWindow();
