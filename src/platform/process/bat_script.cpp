/*
 * Recognises one script shape, the restart script, and turns it into three BatSteps.
 * RestartScriptSteps splits the text into trimmed, non-blank lines with any leading @ removed. It
 * then hands lines two to four to ParsePing, ParseStart and ParseDelete. Each parser either fills
 * its step or rejects its line, and any rejection rejects the whole script.
 */
#include "platform/process/bat_script.h"

#include <algorithm>
#include <cctype>

namespace {

// A count above this is rejected, which caps the wait at 86,399 seconds.
constexpr int kMaxPingCount = 86'400;

std::string_view Trim(std::string_view text) {
    // CR counts as blank, so CR LF line ends are removed along with spaces.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool EqualsNoCase(std::string_view text, std::string_view other) {
    return text.size() == other.size() && StartsWithNoCase(text, other);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        // The search gives npos when no blank follows, so the rest of the text is the last word.
        const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

bool ParsePing(std::string_view line, BatStep& step) {
    const std::vector<std::string_view> words = Words(line);
    // The line must have exactly five words. The address must match exactly while the other
    // keywords ignore case, and the count is one to five digits, so stoi cannot overflow.
    if (words.size() != 5 || !EqualsNoCase(words[0], "ping") || words[1] != "127.0.0.1" ||
        !EqualsNoCase(words[2], "-n") || !EqualsNoCase(words[4], ">nul") || words[3].empty() ||
        words[3].size() > 5 || !std::all_of(words[3].begin(), words[3].end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        return false;
    }
    const int count = std::stoi(std::string(words[3]));
    if (count > kMaxPingCount) {
        return false;
    }
    step = {.kind = BatStep::Kind::Wait, .seconds = PingWaitSeconds(count), .path = {}};
    return true;
}

// start "" "PATH": everything between the third quote and the closing one at the line's end is
// the path, quotes inside it included.
bool ParseStart(std::string_view line, BatStep& step) {
    constexpr std::string_view kPrefix = "start \"\" \"";
    // At least one path character plus the closing quote must follow the prefix; for example,
    // start "" "a.exe" gives the path a.exe.
    if (!StartsWithNoCase(line, kPrefix) || line.size() < kPrefix.size() + 2 ||
        line.back() != '"') {
        return false;
    }
    step = {.kind = BatStep::Kind::Start,
            .seconds = 0,
            .path = std::string(line.substr(kPrefix.size(), line.size() - kPrefix.size() - 1))};
    return true;
}

// del NAME or del "NAME": one file, no switches and no wildcards.
bool ParseDelete(std::string_view line, BatStep& step) {
    if (!StartsWithNoCase(line, "del ")) {
        return false;
    }
    std::string_view name = Trim(line.substr(4));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    // A leading / would be a switch, and quotes left inside or wildcards would not name one file.
    if (name.empty() || name.front() == '/' || name.find_first_of("\"*?") != name.npos) {
        return false;
    }
    step = {.kind = BatStep::Kind::Delete, .seconds = 0, .path = std::string(name)};
    return true;
}

}  // namespace

int PingWaitSeconds(int pingCount) {
    return std::max(0, pingCount - 1);
}

std::optional<std::vector<BatStep>> RestartScriptSteps(std::string_view script,
                                                       std::string_view scriptName) {
    std::vector<std::string_view> lines;
    for (std::string_view rest = script; !rest.empty();) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = Trim(rest.substr(0, end));
        // Skips the newline, or stops at the end when the last line has none.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.front() == '@') {
            line = Trim(line.substr(1));
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    if (lines.size() != 4 || !EqualsNoCase(lines[0], "echo off")) {
        return std::nullopt;
    }
    BatStep wait;
    BatStep start;
    BatStep deletion;
    if (!ParsePing(lines[1], wait) || !ParseStart(lines[2], start) ||
        !ParseDelete(lines[3], deletion) || deletion.path != scriptName) {
        return std::nullopt;
    }
    return std::vector<BatStep>{wait, start, deletion};
}
