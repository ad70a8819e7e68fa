#include "app/enter_main_window.h"

#include "album/followed_shops.h"
#include "album/session_cookie.h"
#include "album/session_file.h"
#include "album/welcome_name.h"
#include "app/window_centring.h"
#include "globals/globals.h"
#include "platform/ui/desktop.h"
#include "platform/ui/threads.h"
#include "shell/main_view.h"

void EnterMainWindow() {
    mainWindow->SetLeft(CentredPosition(GetScreenWidth(), mainWindow->Width()));
    mainWindow->SetTop(CentredPosition(GetScreenHeight(), mainWindow->Height()));
    // Settled before the view is built: once it is, the view's handlers read the cookie on the
    // UI thread, while this may run on the sign-in thread.
    if (HasSavedSession()) {
        sessionCookie = ReadSessionText();
    }
    BuildMainWindow();
    StartThread(LoadFollowedShops);
    StartThread(ShowWelcomeName);
}
