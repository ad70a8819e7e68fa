#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The few batch-file commands the program's own scripts use, read as steps to run without a
// shell: a path in a script only ever names a file, it never becomes shell syntax.

struct BatStep {
    enum class Kind { Wait, Start, Delete };
    Kind kind = Kind::Wait;
    int seconds = 0;   // Wait
    std::string path;  // Start: the program; Delete: the file (program paths, GBK)
};

// The wait of "ping 127.0.0.1 -n pingCount" in seconds: the echoes come a second apart, so one
// less than the count (none for a count of 1 or less).
int PingWaitSeconds(int pingCount);

// The steps of a script of the restart script's shape and nothing else: "echo off", a wait, a
// start and the deletion of the script itself (scriptName), one line each, blank lines aside.
// Each line may start with "@", names go without case: "ping 127.0.0.1 -n N >nul" (N echoes a
// second apart: a wait of N - 1 seconds); start "" "PATH"; "del NAME". nullopt for any other
// script, which is then not run at all: a path that broke its line could otherwise turn parts of
// itself into commands.
std::optional<std::vector<BatStep>> RestartScriptSteps(std::string_view script,
                                                       std::string_view scriptName);
