#pragma once

#include <string>
#include <string_view>

// The running executable as program paths (GBK text; see NativePath).

// The executable's folder, without a trailing separator; empty when it cannot be read. After the
// file was replaced while the program runs, still the folder it runs from.
std::string GetProgramDirectory();
// The executable's file name; empty when it cannot be read. After the file was replaced, the name
// it runs from (now the replacement's).
std::string GetProgramFileName();

// The short form of a path. Linux has none: the path itself.
std::string GetShortPath(std::string_view path);

// Test seam: while set, the two routines above give this folder and name instead of the
// running executable's. Empty texts restore the real ones.
void SetProgramPathForTests(std::string directory, std::string fileName);
