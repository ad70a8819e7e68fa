#pragma once

#include <string>
#include <string_view>

#include "platform/text/bytes.h"

// The running executable as program paths (GBK text; see NativePath).

// The executable's folder, without a trailing separator; empty when it cannot be read. After the
// file was replaced while the program runs, still the folder it runs from.
std::string GetProgramDirectory();
// The executable's file name; empty when it cannot be read. After the file was replaced, the name
// it runs from (now the replacement's).
std::string GetProgramFileName();

// The short form of a path. Linux has none: the path itself.
std::string GetShortPath(std::string_view path);

// A program path as a native one, as NativePath maps it, except that a path in the executable's
// folder, written with that folder as GetProgramDirectory gives it, reaches the real folder (and
// the executable's name the real file) also when GBK cannot hold their names.
std::string ProgramFolderNativePath(std::string_view path);

// FileExists and WriteFileWhole (shared access, no flush) on paths mapped by
// ProgramFolderNativePath: the file is written under a temporary name and renamed into place, so
// whatever had its name (a link, a pipe) is replaced, never written through or waited on.
bool ProgramFolderFileExists(std::string_view path);
bool WriteProgramFolderFile(std::string_view path, const Bytes& bytes);

// Test seam: while set, GetProgramDirectory and GetProgramFileName give this folder and name
// instead of the running executable's. Empty texts restore the real ones.
void SetProgramPathForTests(std::string directory, std::string fileName);
