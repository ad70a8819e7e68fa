#pragma once

#include <cstddef>
#include <string_view>

inline constexpr int kWindowHidden = 1;

// Starts a command as a new process. Only batch files (".bat") of the restart script's shape
// are run (see RestartScriptSteps): their commands are carried out by a job of their own in the
// script's folder; any other script is refused whole. The script is read only when it is a
// regular file of at most kScriptLimit bytes: a pipe, a device or a longer file of its name is
// not read and not run. wait: return only after the script has run. windowMode has no meaning
// here (nothing opens a console). False when there was nothing to run or no job could start.
bool RunCommand(std::string_view commandLine, bool wait = false, int windowMode = kWindowHidden);

// Far above any restart script: four short lines and one path.
inline constexpr std::size_t kScriptLimit = 64 * 1024;

// The wait and start lines of a restart script of this ping count and program path, carried out
// without a script: the same wait, then the program (a program path, mapped as the program
// folder's paths are) started with no shell, by a detached job in the program's folder that
// outlives this process. Nothing is deleted. False when no job could start.
bool RunRestartSteps(int pingCount, std::string_view programPath);
