#pragma once

#include <string>

inline constexpr int kDocumentsFolder = 1;

// The user's documents folder as a program path with a trailing "\" (e.g. "/home/u/Documents\"),
// created when missing: the XDG documents folder, else ~/Documents. Empty for any other folder.
std::string GetSpecialFolder(int folder);
