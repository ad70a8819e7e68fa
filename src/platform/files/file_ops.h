#pragma once

#include <string_view>

#include "platform/files/native_io.h"
#include "platform/text/bytes.h"

// File operations on program paths (GBK, Windows form; see NativePath).

// The whole file; empty bytes when it cannot be opened or read.
Bytes ReadFileBytes(std::string_view path);

enum class FileAccess {
    Shared,     // mode 0666 less the umask for a new file
    OwnerOnly,  // always mode 0600, also when the file already existed
};

// Creates or truncates the file and writes the bytes; false on failure.
bool WriteFileBytes(std::string_view path, const Bytes& bytes,
                    FileAccess access = FileAccess::Shared);

// Writes the bytes under a temporary name in the file's folder and renames that over the path
// once every byte is out, so the path never holds half of them; on failure nothing is left
// behind and an existing file keeps its old content. Whatever the path named (a link, a pipe, a
// device) is replaced, never written through. FileFlush::ToDisk flushes the file before the
// rename and the folder after it (see WriteNativeFileWhole). False on failure.
bool WriteFileWhole(std::string_view path, const Bytes& bytes,
                    FileAccess access = FileAccess::Shared, FileFlush flush = FileFlush::None);

// False when there was nothing to delete or the deletion failed.
bool DeleteFileByName(std::string_view path);

// Whether the path names an existing file (a folder is not one).
bool FileExists(std::string_view path);
bool IsExistingFile(std::string_view path);

bool IsExistingDirectory(std::string_view path);

// Creates the folder and every missing folder above it; true when the folder exists afterwards.
bool CreateDirectoryPath(std::string_view path);
