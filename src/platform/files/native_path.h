#pragma once

#include <string>
#include <string_view>

// Maps a program path (GBK text in the Windows form) to a native one: GBK to UTF-8, each "\" to
// "/", and a leading drive ("D:") or home mark ("~" alone or before a separator) to the home
// folder, so "D:\Pv" and "~/Pv" are ~/Pv. A native absolute path keeps its form.
std::string NativePath(std::string_view programPath);

// Whether the program path maps back to exactly this native path. A native name that GBK cannot
// hold, or that holds a "\", has a program form that names another file.
bool NamesExactly(std::string_view programPath, const std::string& native);
