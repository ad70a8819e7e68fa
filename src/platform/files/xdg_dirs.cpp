/*
 * Resolves the user's home, config and data folders from the environment, falling back to the
 * password database and the XDG default locations. Trailing slashes are stripped so callers can
 * append "/name".
 */
#include "platform/files/xdg_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// An unset or relative value gives empty text, which the callers take as "use the default".
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] == '/') ? std::string(value) : std::string();
}

std::string PasswordDatabaseHome() {
    passwd entry{};
    passwd* found = nullptr;
    // A fixed 16 KiB buffer; when getpwuid_r fails (also when the entry does not fit) or finds no
    // entry, the root folder "/" is returned.
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

// Stops at one character, so "/" or "///" stays "/" rather than becoming empty.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::string HomeFolder() {
    // An empty HOME counts as unset; a relative HOME is taken as it stands, unlike the XDG
    // variables.
    const char* home = std::getenv("HOME");
    return WithoutTrailingSlash(home != nullptr && home[0] != '\0' ? std::string(home)
                                                                   : PasswordDatabaseHome());
}

std::string XdgConfigHome() {
    const std::string fromEnvironment = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    return fromEnvironment.empty() ? HomeFolder() + "/.config"
                                   : WithoutTrailingSlash(fromEnvironment);
}

std::string XdgDataHome() {
    const std::string fromEnvironment = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return fromEnvironment.empty() ? HomeFolder() + "/.local/share"
                                   : WithoutTrailingSlash(fromEnvironment);
}

std::string ProgramDataFolder() {
    return XdgDataHome() + "/pelvane";
}
