#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Sequence {
    std::size_t length;  // bytes taken: the whole character, or the maximal invalid subpart
    bool valid;
    char32_t codePoint;  // meaningful only when valid
};

// Decodes the sequence at pos by the well-formed UTF-8 table (no overlong forms, no surrogates,
// nothing above U+10FFFF).
Utf8Sequence DecodeUtf8Sequence(std::string_view text, std::size_t pos);

void AppendUtf8(std::string& out, char32_t codePoint);
