/*
 * Sets up the window and the toolkit, then picks the first view from the session file. With a
 * stored session, the main view is entered directly on the UI thread. Otherwise the sign-in view
 * is shown and the QR sign-in runs on its own thread. In both cases the view is built before Show
 * and the message loop.
 */
#include "app/startup.h"

#include <optional>

#include "album/qr_sign_in.h"
#include "album/session_file.h"
#include "app/embedded_data.h"
#include "app/enter_main_window.h"
#include "app/sign_in_view.h"
#include "globals/globals.h"
#include "platform/ui/colour.h"
#include "platform/ui/painting.h"
#include "platform/ui/threads.h"
#include "platform/ui/toolkit.h"

namespace {

// Gives the window the same title and size that EnterSignedIn sets, since EnterMainWindow centres
// the window using its main-view size.
void ShowMainView() {
    mainWindow->SetTitle("Pelvane工具");
    mainWindow->SetWidth(1200);
    mainWindow->SetHeight(700);
    EnterMainWindow();
}

// The sign-in thread's entry: the sign-in enters the main view on this thread once confirmed.
void SignInThread() {
    RunQrSignIn(EnterMainWindow);
}

}  // namespace

int RunStartup() {
    helperLibraryModule = LoadModuleFromMemory(helperLibraryImage);
    mainWindowHandle =
        CreateTopWindow(0, "扫码登录......", std::nullopt, std::nullopt, 260, 330, false);
    InitToolkit(helperLibraryModule, true, defaultThemePackage, "", "", "微软雅黑", 13, 0,
                kClearTypeGridFit);
    mainWindow->BindHost(0, mainWindowHandle, windowThemePackage, ArgbFromColour(0xFFFFFF));
    mainWindow->SetClientInsets(10, 9, -10, -11);
    if (HasSavedSession()) {
        ShowMainView();
    } else {
        ShowSignInView();
        StartThread(SignInThread);
    }
    mainWindow->Show(1, 3);
    mainWindow->SetCloseAnimation(3, 3);
    RunMessageLoop(mainWindowHandle);
    FreeModuleFromMemory(helperLibraryModule);
    return 0;
}
