#include "platform/files/program_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/text/charset.h"

namespace {

std::mutex overrideMutex;
std::string overrideDirectory;
std::string overrideFileName;

constexpr std::string_view kDeletedMark = " (deleted)";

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

}  // namespace

std::string GetProgramDirectory() {
    {
        const std::lock_guard lock(overrideMutex);
        if (!overrideDirectory.empty()) {
            return overrideDirectory;
        }
    }
    return Utf8ToGbk(ExecutablePath().parent_path().string());
}

std::string GetProgramFileName() {
    {
        const std::lock_guard lock(overrideMutex);
        if (!overrideFileName.empty()) {
            return overrideFileName;
        }
    }
    return Utf8ToGbk(ExecutablePath().filename().string());
}

std::string GetShortPath(std::string_view path) {
    return std::string(path);
}

void SetProgramPathForTests(std::string directory, std::string fileName) {
    const std::lock_guard lock(overrideMutex);
    overrideDirectory = std::move(directory);
    overrideFileName = std::move(fileName);
}
