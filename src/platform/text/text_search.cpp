/*
 * Does plain byte searches on GBK text. Only RemoveAllSpaces walks character by character, because
 * a full-width space must not be matched across two characters.
 */
#include "platform/text/text_search.h"

#include "platform/text/gbk_chars.h"

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
    const std::size_t leftPos = text.find(left);
    if (leftPos == std::string_view::npos) {
        return {};
    }
    const std::size_t start = leftPos + left.size();
    // The right marker is searched only after the left one. For example, "]x[y]" with "[" and "]"
    // gives "y", not a miss.
    const std::size_t rightPos = text.find(right, start);
    if (rightPos == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(start, rightPos - start));
}

int FindText(std::string_view text, std::string_view find) {
    const std::size_t pos = text.find(find);
    // A hit at byte 0 gives 1. An empty find is found at 0, so it also gives 1.
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos) + 1;
}

std::string ReplaceSubText(std::string_view text, std::string_view find,
                           std::string_view replacement, int count) {
    // An empty find would match at every position without advancing pos, so the text is returned
    // unchanged.
    if (find.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    // A count of 0, or any negative count other than kAllOccurrences, replaces nothing and returns
    // a copy of the text.
    for (int replaced = 0; count == kAllOccurrences || replaced < count; ++replaced) {
        const std::size_t found = text.find(find, pos);
        if (found == std::string_view::npos) {
            break;
        }
        result.append(text.substr(pos, found - pos));
        result.append(replacement);
        // The search resumes after the match, so inserted text is never searched and overlapping
        // matches are skipped. For example, "aaa" with find "aa" gives one replacement followed by
        // "a".
        pos = found + find.size();
    }
    result.append(text.substr(pos));
    return result;
}

std::string RemoveAllSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = GbkCharLength(text, pos);
        const std::string_view character = text.substr(pos, length);
        // Only whole characters are compared. For example, in 81 A1 A1 41 the bytes A1 A1 belong
        // to two different characters and stay.
        if (character != " " && character != "\xA1\xA1") {
            result.append(character);
        }
        pos += length;
    }
    return result;
}
