#include "platform/files/user_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/native_io.h"
#include "platform/files/unique_fd.h"
#include "platform/files/xdg_dirs.h"
#include "platform/text/random_text.h"

static_assert(UserKey::kSize == crypto_secretbox_KEYBYTES);

UserKey::UserKey() = default;

UserKey::~UserKey() {
    sodium_memzero(bytes_.data(), bytes_.size());
}

UserKey::UserKey(const UserKey& other) : bytes_(other.bytes_) {}

namespace {

// Damaged: a regular file that holds no key (the wrong size). Unusable: anything else there (a
// pipe, a device, a folder) or a file that cannot be read.
enum class ReadResult { Read, Missing, Damaged, Unusable };

ReadResult ReadKeyFile(const std::string& path, UserKey& key) {
    UniqueFd file = OpenRegularNativeFile(path);
    if (!file.valid()) {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unusable;
    }
    // One byte more than a key, so that a longer file is noticed.
    unsigned char buffer[UserKey::kSize + 1];
    std::size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t n = ::read(file.get(), buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    const bool complete = got == UserKey::kSize;
    if (complete) {
        std::memcpy(key.data(), buffer, UserKey::kSize);
    }
    sodium_memzero(buffer, sizeof buffer);
    return complete ? ReadResult::Read : ReadResult::Damaged;
}

// Writes a fresh key to a private temporary file and links it into place: link() fails when
// another process made the key first, and a reader never sees a half-written key file. With
// replace set the new key is renamed over a damaged one instead.
bool CreateKeyFile(const std::string& folder, const std::string& path, bool replace) {
    if (!CreatePrivateFolder(folder)) {
        return false;
    }
    UserKey fresh;
    randombytes_buf(fresh.data(), UserKey::kSize);
    const std::string temporary = folder + "/key." + RandomText(8) + ".tmp";
    UniqueFd file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!file.valid()) {
        return false;
    }
    Bytes bytes(fresh.data(), fresh.data() + UserKey::kSize);
    const bool written = fchmod(file.get(), 0600) == 0 && WriteAll(file.get(), bytes) &&
                         fsync(file.get()) == 0 && file.close();
    sodium_memzero(bytes.data(), bytes.size());
    const bool linked =
        written && (replace ? ::rename(temporary.c_str(), path.c_str()) == 0
                            : (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST));
    ::unlink(temporary.c_str());
    return linked;
}

}  // namespace

std::optional<UserKey> LoadUserKey(bool create) {
    const std::string folder = ProgramDataFolder();
    const std::string path = folder + "/key";
    UserKey key;
    ReadResult result = ReadKeyFile(path, key);
    // What a damaged key protected is unreadable anyway; without a new key nothing could be saved.
    const bool replace = result == ReadResult::Damaged;
    if ((result == ReadResult::Missing || replace) && create &&
        CreateKeyFile(folder, path, replace)) {
        result = ReadKeyFile(path, key);
    }
    if (result != ReadResult::Read) {
        return std::nullopt;
    }
    return key;
}
