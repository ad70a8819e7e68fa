#pragma once

#include <string_view>

// The save folder every start begins with (a program path: ~/Pv on Linux).
inline constexpr std::string_view defaultSaveFolder = "D:\\Pv";

// Click handler of the "..." button: the picked folder goes into the save-folder box; without a
// folder a warning, then the default folder.
void ChooseSaveFolder();
