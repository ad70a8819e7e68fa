#pragma once

#include <functional>

#include "platform/ui/handle.h"

// The sign-in polls at most this many times, waiting this long after each poll that does not
// end it.
inline constexpr int kQrPollLimit = 40;
inline constexpr int kQrPollWaitMs = 2000;

// The wait between polls: Delay by default. Tests may put a shorter wait here.
extern std::function<void(int milliseconds)> qrPollWait;

// The hint under the QR code while it waits for a scan.
inline constexpr const char kQrHintWaiting[] = "打开微信.右上角【扫一扫】";

// The body of the sign-in thread: shows the QR code in the sign-in view, polls until the phone
// confirms and exchanges the code for the session cookie. A cookie that holds a session is kept
// (stored when "是否自动登录" is ticked), the window turns into the main view and enterMainWindow
// runs on this thread. Any other outcome of the exchange stores nothing and starts over, on this
// thread, with a new QR code in the sign-in view as it opened. Ends quietly when the sign-in is
// refused, expires or the page reports an error. enterMainWindow is the start-up's routine; it is
// a parameter because the album code does not reach into the start-up.
void RunQrSignIn(const Routine& enterMainWindow);
