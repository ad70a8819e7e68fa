#include "platform/files/native_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/files/unique_fd.h"
#include "platform/text/random_text.h"

namespace {

UniqueFd OpenRetrying(const std::string& path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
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

bool ReplaceNativeFile(const std::string& path, const Bytes& bytes) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    std::string temporary;
    UniqueFd file =
        CreateTemporaryFile([&path] { return path + "." + RandomText(8) + ".tmp"; }, temporary);
    if (!file.valid()) {
        return false;
    }
    const bool written = (!exists || fchmod(file.get(), existing.st_mode & 07777) == 0) &&
                         WriteAll(file.get(), bytes) && fsync(file.get()) == 0 && file.close();
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool CreatePrivateFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}
