#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/unique_fd.h"
#include "platform/text/bytes.h"

// File operations on native paths, used by the program-path operations and by the platform's
// own files.

// The whole file, nullopt when it cannot be opened or read.
std::optional<Bytes> ReadNativeFile(const std::string& path);

// The limit of the small text files the program reads (settings, session, user-dirs.dirs).
inline constexpr std::size_t kTextFileLimit = 1024 * 1024;

// Opens a regular file (links followed) for reading; never waits for a writer. Invalid for
// anything else (a pipe, a device, a folder), errno then ENOENT only when nothing is there.
UniqueFd OpenRegularNativeFile(const std::string& path);

// The whole of a regular file (links followed) of at most maxBytes; nullopt for anything else,
// for a longer file, or when it cannot be read. Never waits for a writer.
std::optional<Bytes> ReadRegularNativeFile(const std::string& path, std::size_t maxBytes);

// Whether something other than a folder is there (links followed).
bool NativeFileExists(const std::string& path);

// Creates or truncates the file and writes the bytes. A new file gets createMode (less the
// umask); with forceMode an existing one is set to createMode before anything is written.
bool WriteNativeFile(const std::string& path, const Bytes& bytes, mode_t createMode,
                     bool forceMode);

// Creates a new file (mode less the umask) under a name from nextName, tried a few times while
// the name is taken; chosen receives the name. Invalid when no file could be created.
UniqueFd CreateTemporaryFile(const std::function<std::string()>& nextName, std::string& chosen,
                             mode_t mode = 0666);

// The mode a file written whole gets.
enum class WholeFileMode {
    Shared,        // 0666 less the umask
    OwnerOnly,     // 0600, whatever the umask
    KeepExisting,  // the mode of the file there (links followed); else 0666 less the umask
};

// Whether a file written whole reaches the disk before it is renamed into place (and the new
// name after the rename), so that a power cut leaves the old content or the new one, never an
// empty file.
enum class FileFlush {
    None,    // many files that are written again anyway (an export's pictures)
    ToDisk,  // files whose loss costs the user (session, settings)
};

// Writes the bytes under a temporary name in the file's folder and renames that over the path
// once every byte is out, so the path never holds half of them; on failure nothing is left
// behind and what the path named keeps its content. Whatever the path named (a link, a pipe, a
// device) is replaced, never written through or waited on; a folder there makes it fail. With
// FileFlush::ToDisk the file is flushed before the rename and its folder after it. False on
// failure.
bool WriteNativeFileWhole(const std::string& path, const Bytes& bytes, WholeFileMode mode,
                          FileFlush flush);

// Test seam: while set, called with the path of each flush that WriteNativeFileWhole asks for,
// just before it: the file's own path (for its temporary file, before the rename), then its
// folder. An empty function ends the watch.
void SetFlushWatchForTests(std::function<void(const std::string&)> watch);

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, const Bytes& bytes);

// Creates the folder for the user alone (mode 0700) and the missing folders above it with the
// usual mode; an existing folder keeps its mode. False when the folder cannot be made.
bool CreatePrivateFolder(const std::string& path);
