#include "platform/files/native_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files/unique_fd.h"
#include "platform/text/random_text.h"
#include "platform/ui/test_seam.h"

namespace {

UniqueFd OpenRetrying(const std::string& path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

TestSeam<std::function<void(const std::string&)>> flushWatch;

bool FlushToDisk(int fd, const std::string& path) {
    if (const auto watch = flushWatch.Current()) {
        watch(path);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

bool WriteAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::optional<Bytes> ReadNativeFile(const std::string& path) {
    UniqueFd file = OpenRetrying(path, O_RDONLY, 0);
    if (!file.valid()) {
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

UniqueFd OpenRegularNativeFile(const std::string& path) {
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer.
    UniqueFd file = OpenRetrying(path, O_RDONLY | O_NONBLOCK, 0);
    if (!file.valid()) {
        return file;
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.close();
        errno = EINVAL;
        return UniqueFd();
    }
    return file;
}

std::optional<Bytes> ReadRegularNativeFile(const std::string& path, std::size_t maxBytes) {
    UniqueFd file = OpenRegularNativeFile(path);
    struct stat info {};
    if (!file.valid() || fstat(file.get(), &info) != 0) {
        return std::nullopt;
    }
    // Grown as read, not sized to the limit: zeroing a whole MiB for a few bytes of session file
    // showed in the start-up time.
    Bytes bytes;
    bytes.reserve(std::min(maxBytes, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    std::uint8_t chunk[65536];
    // One byte past the limit is asked for, so that a longer file is noticed whatever its size
    // said when it was opened.
    while (bytes.size() <= maxBytes) {
        const ssize_t n =
            ::read(file.get(), chunk, std::min(sizeof chunk, maxBytes + 1 - bytes.size()));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return std::nullopt;
}

bool NativeFileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool WriteNativeFile(const std::string& path, const Bytes& bytes, mode_t createMode,
                     bool forceMode) {
    UniqueFd file = OpenRetrying(path, O_WRONLY | O_CREAT | O_TRUNC, createMode);
    if (!file.valid()) {
        return false;
    }
    if (forceMode && fchmod(file.get(), createMode) != 0) {
        return false;
    }
    return WriteAll(file.get(), bytes) && file.close();
}

UniqueFd CreateTemporaryFile(const std::function<std::string()>& nextName, std::string& chosen,
                             mode_t mode) {
    UniqueFd file;
    for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
        chosen = nextName();
        file = OpenRetrying(chosen, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (!file.valid() && errno != EEXIST) {
            break;
        }
    }
    return file;
}

bool WriteNativeFileWhole(const std::string& path, const Bytes& bytes, WholeFileMode mode,
                          FileFlush flush) {
    struct stat existing {};
    const bool keepMode =
        mode == WholeFileMode::KeepExisting && ::stat(path.c_str(), &existing) == 0;
    const bool ownerOnly = mode == WholeFileMode::OwnerOnly;
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // A short name of its own, so a long final name cannot make the temporary one too long.
    std::string temporary;
    UniqueFd file = CreateTemporaryFile(
        [&folder] { return (folder / ("." + RandomText(12) + ".part")).string(); }, temporary,
        ownerOnly ? 0600 : 0666);
    if (!file.valid()) {
        return false;
    }
    // Owner-only is set as well as created, in case the umask took the owner's bits.
    const bool modeSet = ownerOnly  ? fchmod(file.get(), 0600) == 0
                         : keepMode ? fchmod(file.get(), existing.st_mode & 07777) == 0
                                    : true;
    if (!modeSet || !WriteAll(file.get(), bytes) ||
        (flush == FileFlush::ToDisk && !FlushToDisk(file.get(), path)) || !file.close() ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (flush == FileFlush::ToDisk) {
        // The rename is done and the content whole; a folder that cannot be flushed (some file
        // systems refuse it) leaves the name's durability to the file system.
        UniqueFd folderFd = OpenRetrying(folder.string(), O_RDONLY | O_DIRECTORY, 0);
        if (folderFd.valid()) {
            FlushToDisk(folderFd.get(), folder.string());
        }
    }
    return true;
}

void SetFlushWatchForTests(std::function<void(const std::string&)> watch) {
    flushWatch.Set(std::move(watch));
}

bool CreatePrivateFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}
