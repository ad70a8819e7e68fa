#pragma once

#include <cstddef>
#include <string>

#include "platform/json/json_object.h"

// Appends value as compact JSON: no white space, members in document order, numbers in
// JavaScript's form (an infinite one as null, as JSON.stringify writes it), strings escaped with \"
// \\ \b \t \n \f \r and \u00xx (lower-case) for other control characters; "/" and non-ASCII GBK
// characters are written as themselves.
void AppendCompactJson(std::string& out, const JsonValue& value);

// The size of value's compact JSON as far as the lengths of its strings and names and the count
// of its tokens tell (a number counts one digit), to reserve for it: never more than it takes;
// escapes and longer numbers take more.
std::size_t CompactJsonSizeEstimate(const JsonValue& value);
