#include "platform/files/program_path.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/text/charset.h"

namespace {

std::mutex overrideMutex;
std::string overrideDirectory;
std::string overrideFileName;

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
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
