#pragma once

#include <string>

inline constexpr int kDocumentsFolder = 1;

// The user's documents folder as a program path with a trailing "\" (e.g. "/home/u/Documents\"),
// created when missing: the XDG documents folder, else ~/Documents. A folder whose path GBK
// cannot hold is named below the home folder ("D:\Documents\") when that names it exactly; when
// nothing does, the program's data folder stands in for it ($XDG_DATA_HOME/pelvane, else
// "D:\.local\share\pelvane\", made for the user alone), so that the files kept there land in
// a real folder. Empty for any other folder.
std::string GetSpecialFolder(int folder);
