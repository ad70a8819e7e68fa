#include "platform/files/special_folder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files/native_io.h"
#include "platform/files/native_path.h"
#include "platform/files/xdg_dirs.h"
#include "platform/text/charset.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of one line of user-dirs.dirs, XDG_DOCUMENTS_DIR="$HOME/Folder" or "/abs/path", with
// its shell escapes undone; nullopt for a line in another form.
std::optional<std::string> DocumentsDirOfLine(std::string_view line) {
    constexpr std::string_view kName = "XDG_DOCUMENTS_DIR";
    line = Trimmed(line);
    if (!line.starts_with(kName)) {
        return std::nullopt;
    }
    line = Trimmed(line.substr(kName.size()));
    if (!line.starts_with('=')) {
        return std::nullopt;
    }
    line = Trimmed(line.substr(1));
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
        return std::nullopt;
    }
    std::string_view quoted = line.substr(1, line.size() - 2);
    std::string path;
    if (quoted.starts_with("$HOME")) {
        quoted.remove_prefix(5);
        if (!quoted.empty() && quoted.front() != '/') {
            return std::nullopt;
        }
        path = HomeFolder();
    } else if (!quoted.starts_with('/')) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            ++i;
        }
        path += quoted[i];
    }
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string NativeDocumentsFolder() {
    const std::optional<Bytes> dirs =
        ReadRegularNativeFile(XdgConfigHome() + "/user-dirs.dirs", kTextFileLimit);
    if (dirs) {
        const std::string text(dirs->begin(), dirs->end());
        std::optional<std::string> found;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            if (auto value =
                    DocumentsDirOfLine(std::string_view(text).substr(start, end - start))) {
                found = std::move(value);  // the last assignment wins, as in the shell
            }
            start = end + 1;
        }
        if (found) {
            return *found;
        }
    }
    return HomeFolder() + "/Documents";
}

// The program path that names the native folder exactly, with a trailing "\": the folder's own
// path when GBK holds it, else its path below the home folder after a drive ("D:\Documents\"),
// which NativePath takes back to the home folder; nullopt when neither comes back as the folder.
std::optional<std::string> ExactProgramPath(const std::string& native) {
    const std::string own = Utf8ToGbk(native);
    if (NamesExactly(own, native)) {
        return own + "\\";
    }
    const std::string home = HomeFolder();
    if (native.starts_with(home + "/")) {
        std::string below = Utf8ToGbk(std::string_view(native).substr(home.size() + 1));
        std::replace(below.begin(), below.end(), '/', '\\');
        const std::string drive = "D:\\" + below;
        if (NamesExactly(drive, native)) {
            return drive + "\\";
        }
    }
    return std::nullopt;
}

// Whether the folder is there afterwards.
bool MakeFolder(const std::string& native) {
    std::error_code error;
    std::filesystem::create_directories(native, error);
    return std::filesystem::is_directory(native, error);
}

}  // namespace

std::string GetSpecialFolder(int folder) {
    if (folder != kDocumentsFolder) {
        return {};
    }
    const std::string documents = NativeDocumentsFolder();
    if (std::optional<std::string> named = ExactProgramPath(documents);
        named && MakeFolder(documents)) {
        return *named;
    }
    // A documents folder that no program path names, or that cannot be made (a drive not mounted,
    // a file in its way), would lose every file kept there: the program's data folder takes its
    // place.
    const std::string data = ProgramDataFolder();
    if (std::optional<std::string> named = ExactProgramPath(data)) {
        CreatePrivateFolder(data);
        return *named;
    }
    // After a drive, a folder below the home folder is always named.
    CreatePrivateFolder(HomeFolder() + "/.local/share/pelvane");
    return "D:\\.local\\share\\pelvane\\";
}
