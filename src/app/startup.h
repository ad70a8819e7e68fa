#pragma once

// Creates the one window, starts the toolkit, shows the main view when a session is stored and
// otherwise the sign-in view with the sign-in thread, and runs the message loop until the window
// is gone. Returns 0.
int RunStartup();
