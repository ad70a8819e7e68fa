#include "platform/files/native_path.h"

#include <algorithm>

#include "platform/files/xdg_dirs.h"
#include "platform/text/charset.h"

namespace {

bool StartsWithDrive(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') {
        return false;
    }
    const char letter = path[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// "~" alone or before a separator, as a Linux user types the home folder; "~name" is a name.
bool StartsWithHomeMark(std::string_view path) {
    return path.starts_with('~') && (path.size() == 1 || path[1] == '/');
}

}  // namespace

std::string NativePath(std::string_view programPath) {
    // Converted before the separators are mapped: a GBK trail byte can be 0x5C, UTF-8 never.
    std::string native = GbkToUtf8(programPath);
    std::replace(native.begin(), native.end(), '\\', '/');
    // Taken literally, "~" would make a folder of that name in the current folder.
    const std::size_t homeMark = StartsWithDrive(native) ? 2 : (StartsWithHomeMark(native) ? 1 : 0);
    if (homeMark > 0) {
        const std::string rest = native.substr(homeMark);
        const std::string home = HomeFolder();
        if (rest.empty() || rest.front() == '/') {
            native = home + rest;
        } else {
            native = home + "/" + rest;
        }
    }
    return native;
}

bool NamesExactly(std::string_view programPath, const std::string& native) {
    return NativePath(programPath) == native;
}
