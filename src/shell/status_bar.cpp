/*
 * Reads the window's size when called, so the window must already have its main-view size.
 */
#include "shell/status_bar.h"

#include "globals/globals.h"

void CreateStatusBar() {
    const int height = mainWindow->Height();
    const int width = mainWindow->Width();
    statusBarLabel->Create(mainWindowHandle, 0, height - 40, width, 20, kStatusBarWelcome);
}
