/*
 * Gives program paths to native file calls: each function converts its path with NativePath and
 * reports failure as false or empty bytes.
 */
#include "platform/files/file_ops.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files/native_io.h"
#include "platform/files/native_path.h"

Bytes ReadFileBytes(std::string_view path) {
    // A missing, unreadable or directory path gives empty bytes, the same result as an empty file.
    return ReadNativeFile(NativePath(path)).value_or(Bytes{});
}

bool WriteFileBytes(std::string_view path, const Bytes& bytes, FileAccess access) {
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    // Only owner-only writes force the mode; a shared write keeps the mode an existing file
    // already has.
    return WriteNativeFile(NativePath(path), bytes, ownerOnly ? 0600 : 0666, ownerOnly);
}

bool WriteFileWhole(std::string_view path, const Bytes& bytes, FileAccess access, FileFlush flush) {
    return WriteNativeFileWhole(
        NativePath(path), bytes,
        access == FileAccess::OwnerOnly ? WholeFileMode::OwnerOnly : WholeFileMode::Shared, flush);
}

bool DeleteFileByName(std::string_view path) {
    return ::unlink(NativePath(path).c_str()) == 0;
}

bool FileExists(std::string_view path) {
    return NativeFileExists(NativePath(path));
}

bool IsExistingFile(std::string_view path) {
    return FileExists(path);
}

bool IsExistingDirectory(std::string_view path) {
    struct stat info {};
    return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectoryPath(std::string_view path) {
    const std::filesystem::path native(NativePath(path));
    std::error_code error;
    std::filesystem::create_directories(native, error);
    // Success is judged by the result, not by the create call: a folder that already existed gives
    // true, and a path held by a file gives false.
    return std::filesystem::is_directory(native, error);
}
