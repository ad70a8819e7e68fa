#pragma once

#include <array>
#include <optional>

// The random per-user key of the protection, kept in $XDG_DATA_HOME/pelvane/key (mode 0600, its
// folder 0700). The bytes are wiped when the object goes.
class UserKey {
public:
    static constexpr std::size_t kSize = 32;

    UserKey();
    ~UserKey();
    UserKey(const UserKey& other);
    UserKey& operator=(const UserKey&) = delete;

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }

private:
    std::array<unsigned char, kSize> bytes_{};
};

// The key from the key file; with create set, a missing key file is made first and one of the
// wrong size is replaced by a new key. nullopt when no key can be had (or, without create, none
// exists yet).
std::optional<UserKey> LoadUserKey(bool create);
