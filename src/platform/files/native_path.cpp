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

}  // namespace

std::string NativePath(std::string_view programPath) {
    // Converted before the separators are mapped: a GBK trail byte can be 0x5C, UTF-8 never.
    std::string native = GbkToUtf8(programPath);
    std::replace(native.begin(), native.end(), '\\', '/');
    if (StartsWithDrive(native)) {
        std::string rest = native.substr(2);
        const std::string home = HomeFolder();
        if (rest.empty() || rest.front() == '/') {
            native = home + rest;
        } else {
            native = home + "/" + rest;
        }
    }
    return native;
}
