#pragma once

#include <string_view>

// Small helpers for header texts, which are ASCII where it matters.

// Whether text holds needle anywhere, ASCII letters compared without case.
bool ContainsIgnoringCase(std::string_view text, std::string_view needle);

// Without leading and trailing spaces and tabs.
std::string_view TrimBlanks(std::string_view text);
