/*
 * Splits INI text into lines and classifies each one as a section, a key or other. The original
 * text is kept, so lines that are not edited are written back as they were, apart from the line
 * end, which always becomes CR LF.
 */
#include "platform/files/ini_lines.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot return npos here, because first has already found a non-blank
    // character.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

IniLine Classify(std::string_view text) {
    IniLine line;
    line.text = std::string(text);
    const std::string_view trimmed = Trimmed(text);
    const std::size_t close = trimmed.find(']');
    // Text after the first ']' is ignored; a line such as "[a=1", which has no ']', falls through
    // and becomes a key named "[a".
    if (trimmed.starts_with('[') && close != std::string_view::npos) {
        line.kind = IniLine::Kind::Section;
        line.name = std::string(Trimmed(trimmed.substr(1, close - 1)));
        return line;
    }
    // The first '=' splits the line, so "a=b=c" gives the name a and the value b=c; a line without
    // '=' stays Other.
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string_view::npos) {
        line.kind = IniLine::Kind::Key;
        line.name = std::string(Trimmed(trimmed.substr(0, equals)));
        line.value = std::string(Trimmed(trimmed.substr(equals + 1)));
    }
    return line;
}

}  // namespace

std::vector<IniLine> ParseIniLines(std::string_view content) {
    std::vector<IniLine> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        std::string_view text = content.substr(start, end - start);
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        lines.push_back(Classify(text));
        // A final LF ends the loop without adding an empty line, and empty content gives no lines
        // at all.
        start = end + 1;
    }
    return lines;
}

std::string JoinIniLines(const std::vector<IniLine>& lines) {
    std::string content;
    for (const IniLine& line : lines) {
        content += line.text;
        content += "\r\n";
    }
    return content;
}
