#pragma once

inline constexpr int kDefaultRestartWait = 2;

// Writes the restart script beside the executable, starts it and ends the process. Where the
// script cannot serve (a path with a line end, a script that cannot be written or is not read
// back as the script) its wait and start are carried out without it. waitSeconds below 1 means
// the default. Returns only when the executable cannot be found or no new run could be started
// at all.
void RestartProgram(int waitSeconds = 0);

// Deletes the stored session and restarts, so the next run opens the sign-in view.
void SwitchLogin();

// The click handler of switchLoginButton.
void OnSwitchLoginClicked();
