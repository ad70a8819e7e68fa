#pragma once

// Centres the window (already at its main-view size) on the screen, builds the main view and
// loads the session cookie from the session file when it holds a session. Runs on the UI thread
// or on the thread that finished the sign-in.
void EnterMainWindow();
