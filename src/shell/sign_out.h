#pragma once

inline constexpr int kDefaultRestartWait = 2;

// Writes the restart script beside the executable, starts it and ends the process. waitSeconds
// below 1 means the default. Returns only when the executable cannot be found or its path holds
// a line end.
void RestartProgram(int waitSeconds = 0);

// Deletes the stored session and restarts, so the next run opens the sign-in view.
void SwitchLogin();

// The click handler of switchLoginButton.
void OnSwitchLoginClicked();
