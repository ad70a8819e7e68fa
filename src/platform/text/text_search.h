#pragma once

#include <string>
#include <string_view>

// Byte searches, case-sensitive, as the program's texts are matched.

// The text between the first left marker and the next right marker after it; empty when either
// is missing.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

// 1-based position of the first occurrence, -1 when there is none.
int FindText(std::string_view text, std::string_view find);

inline constexpr int kAllOccurrences = -1;

// Replaces the first count occurrences of find, or all of them; an empty find changes nothing.
std::string ReplaceSubText(std::string_view text, std::string_view find,
                           std::string_view replacement, int count = kAllOccurrences);

// Removes every ASCII space and every full-width space (GBK A1 A1), walking the text character
// by character so that no trail byte is taken for either.
std::string RemoveAllSpaces(std::string_view text);
