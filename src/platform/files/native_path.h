#pragma once

#include <string>
#include <string_view>

// Maps a program path (GBK text in the Windows form) to a native one: GBK to UTF-8, each "\" to
// "/", and a leading drive ("D:") to the home folder, so "D:\Pv" is ~/Pv. A native absolute path
// keeps its form.
std::string NativePath(std::string_view programPath);
