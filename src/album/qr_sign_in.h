#pragma once

#include <functional>

#include "platform/ui/handle.h"

// The sign-in polls at most this many times, waiting this long after each poll that does not
// end it.
inline constexpr int kQrPollLimit = 40;
inline constexpr int kQrPollWaitMs = 2000;

// The wait between polls: Delay by default. Tests may put a shorter wait here.
extern std::function<void(int milliseconds)> qrPollWait;

// The body of the sign-in thread: shows the QR code in the sign-in view, polls until the phone
// confirms, takes the session cookie (stored when "是否自动登录" is ticked), turns the window
// into the main view and runs enterMainWindow on this thread. Ends quietly when the sign-in is
// refused, expires or the page reports an error. enterMainWindow is the start-up's routine;
// it is a parameter because the album code does not reach into the start-up.
void RunQrSignIn(const Routine& enterMainWindow);
