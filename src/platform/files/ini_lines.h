#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of a private-profile (INI) file, as read.
struct IniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string name;   // section or key name, spaces around it removed
    std::string value;  // key value, spaces around it removed
    std::string text;   // the line as it was, without its line end
};

// Splits at LF (a CR before it is dropped) and classifies each line.
std::vector<IniLine> ParseIniLines(std::string_view content);

// Joins the lines, each ending in CR LF.
std::string JoinIniLines(const std::vector<IniLine>& lines);
