#include "platform/files/program_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/files/native_io.h"
#include "platform/files/native_path.h"
#include "platform/text/charset.h"

namespace {

std::mutex overrideMutex;
std::string overrideDirectory;
std::string overrideFileName;

constexpr std::string_view kDeletedMark = " (deleted)";

// The executable in both forms: program paths (GBK, where a name GBK lacks has "?") and native.
struct ProgramLocation {
    std::string directory;
    std::string fileName;
    std::string nativeDirectory;
    std::string nativeFileName;
};

bool IsRunningFile(const std::string& path) {
    struct stat named {};
    struct stat running {};
    return ::stat(path.c_str(), &named) == 0 && ::stat("/proc/self/exe", &running) == 0 &&
           named.st_dev == running.st_dev && named.st_ino == running.st_ino;
}

// Once the file the program runs from is replaced (an update) or removed, the kernel appends
// " (deleted)" to the link. The program's path is still the one it runs from; whatever lies there
// now is the program. A name that really ends in the mark still names the running file.
std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        return {};
    }
    if (path.ends_with(kDeletedMark) && !IsRunningFile(path)) {
        path.resize(path.size() - kDeletedMark.size());
    }
    return path;
}

ProgramLocation Locate() {
    {
        const std::lock_guard lock(overrideMutex);
        if (!overrideDirectory.empty() || !overrideFileName.empty()) {
            return {overrideDirectory, overrideFileName, NativePath(overrideDirectory),
                    GbkToUtf8(overrideFileName)};
        }
    }
    const std::filesystem::path exe = ExecutablePath();
    const std::string folder = exe.parent_path().string();
    const std::string name = exe.filename().string();
    return {Utf8ToGbk(folder), Utf8ToGbk(name), folder, name};
}

}  // namespace

std::string GetProgramDirectory() {
    return Locate().directory;
}

std::string GetProgramFileName() {
    return Locate().fileName;
}

std::string GetShortPath(std::string_view path) {
    return std::string(path);
}

std::string ProgramFolderNativePath(std::string_view path) {
    const ProgramLocation location = Locate();
    const std::string_view folder = location.directory;
    if (folder.empty() || !path.starts_with(folder)) {
        return NativePath(path);
    }
    const std::string_view rest = path.substr(folder.size());
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') {
        return NativePath(path);
    }
    if (rest.size() > 1 && rest.substr(1) == location.fileName) {
        return location.nativeDirectory + "/" + location.nativeFileName;
    }
    // The rest starts with a separator, so it never reads as a drive.
    return location.nativeDirectory + NativePath(rest);
}

bool ProgramFolderFileExists(std::string_view path) {
    return NativeFileExists(ProgramFolderNativePath(path));
}

bool WriteProgramFolderFile(std::string_view path, const Bytes& bytes) {
    return WriteNativeFileWhole(ProgramFolderNativePath(path), bytes, WholeFileMode::Shared,
                                FileFlush::None);
}

void SetProgramPathForTests(std::string directory, std::string fileName) {
    const std::lock_guard lock(overrideMutex);
    overrideDirectory = std::move(directory);
    overrideFileName = std::move(fileName);
}
