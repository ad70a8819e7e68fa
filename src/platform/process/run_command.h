#pragma once

#include <string_view>

inline constexpr int kWindowHidden = 1;

// Starts a command as a new process. Only batch files (".bat") of the restart script's shape
// are run (see RestartScriptSteps): their commands are carried out by a job of their own in the
// script's folder; any other script is refused whole. wait: return only after the script has
// run. windowMode has no meaning here (nothing opens a console). False when there was nothing to
// run or no job could start.
bool RunCommand(std::string_view commandLine, bool wait = false, int windowMode = kWindowHidden);
