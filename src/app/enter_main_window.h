#pragma once

// Centres the window (already at its main-view size) on the screen, loads the session cookie
// from the session file when it holds a session, builds the main view and starts the
// followed-shops and welcome threads. Runs on the UI thread or on the thread that finished the
// sign-in.
void EnterMainWindow();
