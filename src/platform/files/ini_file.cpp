/*
 * Reads and sets single keys of INI files by parsing the whole file into IniLine records. A read
 * scans every line and tracks whether the current section matches. A write edits the line list,
 * joins it back with JoinIniLines and replaces the file whole, keeping its mode and flushing to
 * disk. Both read only a regular file of at most kTextFileLimit bytes.
 */
#include "platform/files/ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/files/ini_lines.h"
#include "platform/files/native_io.h"
#include "platform/files/native_path.h"
#include "platform/text/gbk_chars.h"

namespace {

bool IsSectionNamed(const IniLine& line, std::string_view section) {
    return line.kind == IniLine::Kind::Section && EqualsIgnoringAsciiCase(line.name, section);
}

bool IsKeyNamed(const IniLine& line, std::string_view key) {
    return line.kind == IniLine::Kind::Key && EqualsIgnoringAsciiCase(line.name, key);
}

// The text is built again from name and value, so any spacing of an old line is lost; the value is
// stored as given.
IniLine KeyLine(std::string_view key, std::string_view value) {
    IniLine line;
    line.kind = IniLine::Kind::Key;
    line.name = std::string(key);
    line.value = std::string(value);
    line.text = line.name + "=" + line.value;
    return line;
}

IniLine SectionLine(std::string_view section) {
    IniLine line;
    line.kind = IniLine::Kind::Section;
    line.name = std::string(section);
    line.text = "[" + line.name + "]";
    return line;
}

// As the system's private-profile read does: one pair of double quotes around a value goes.
std::string WithoutEnclosingQuotes(const std::string& value) {
    // Both ends must be quotes and the value at least two characters long, so a single quote
    // character stays as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// A read-only file stays as it is. Root's access() passes over the mode, so a file that nobody
// may write counts as read-only as well.
bool MayBeWritten(const std::string& native, const struct stat& info) {
    // Both tests must pass: a file with mode 0444 is refused even for root, and access() adds the
    // caller's own rights.
    return (info.st_mode & 0222) != 0 && ::access(native.c_str(), W_OK) == 0;
}

}  // namespace

std::string ReadIniValue(std::string_view path, std::string_view section, std::string_view key) {
    const std::optional<Bytes> content = ReadRegularNativeFile(NativePath(path), kTextFileLimit);
    if (!content) {
        return {};
    }
    bool inSection = false;
    // Each section header sets inSection again, so keys under other sections are skipped, and a
    // second section of the same name is searched as well.
    for (const IniLine& line : ParseIniLines(
             std::string_view(reinterpret_cast<const char*>(content->data()), content->size()))) {
        if (line.kind == IniLine::Kind::Section) {
            inSection = IsSectionNamed(line, section);
        } else if (inSection && IsKeyNamed(line, key)) {
            return WithoutEnclosingQuotes(line.value);
        }
    }
    return {};
}

bool WriteIniValue(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view value) {
    const std::string native = NativePath(path);
    struct stat info {};
    const bool exists = ::stat(native.c_str(), &info) == 0;
    // Only a file that is truly absent is created fresh; stat failing for any other reason stops
    // the write.
    if ((!exists && errno != ENOENT) || (exists && !MayBeWritten(native, info))) {
        return false;
    }
    const std::optional<Bytes> content = ReadRegularNativeFile(native, kTextFileLimit);
    if (exists && !content) {
        return false;  // an unreadable file must not be replaced by one holding only this key
    }
    std::vector<IniLine> lines;
    if (content) {
        lines = ParseIniLines(
            std::string_view(reinterpret_cast<const char*>(content->data()), content->size()));
    }

    // Only the first section of that name is edited; later sections with the same name stay as
    // they are.
    std::size_t sectionAt = 0;
    while (sectionAt < lines.size() && !IsSectionNamed(lines[sectionAt], section)) {
        ++sectionAt;
    }
    // For a missing section, the header and the key are both added at the end of the file.
    if (sectionAt == lines.size()) {
        lines.push_back(SectionLine(section));
        lines.push_back(KeyLine(key, value));
    } else {
        // Within the section: replace the key's line, or add one after its last non-blank line.
        std::size_t insertAt = sectionAt + 1;
        // Example: for the lines [A], k1=1, a blank line and [B], the blank line does not move
        // insertAt, so a new key goes to index 2, after k1=1 and before the blank line.
        std::size_t at = sectionAt + 1;
        for (; at < lines.size() && lines[at].kind != IniLine::Kind::Section; ++at) {
            if (IsKeyNamed(lines[at], key)) {
                break;
            }
            if (lines[at].text.find_first_not_of(" \t") != std::string::npos) {
                insertAt = at + 1;
            }
        }
        // The loop also ends at the next section or at the end of the lines, so the key test is
        // repeated to tell a found key from a place to insert.
        if (at < lines.size() && IsKeyNamed(lines[at], key)) {
            lines[at] = KeyLine(key, value);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         KeyLine(key, value));
        }
    }
    // KeepExisting gives the replacement the old file's permission bits.
    return WriteNativeFileWhole(native, BytesOf(JoinIniLines(lines)), WholeFileMode::KeepExisting,
                                FileFlush::ToDisk);
}
