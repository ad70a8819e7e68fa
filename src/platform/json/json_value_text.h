#pragma once

#include <string>

#include "platform/json/json_object.h"

// What GetText gives for a value: a string's characters, a number in JavaScript's form,
// "true"/"false", "[object Object]", an array's element texts joined by "," (a null
// element gives nothing, nested arrays flatten), nothing for null.
void AppendValueText(std::string& out, const JsonValue& value);

// What ToText gives for a value: compact JSON for arrays and objects, a number or literal as
// written, a string that reads as a decimal number as that number's text, the empty text for
// an empty string and "null" for any other string.
std::string ValueAsJsonText(const JsonValue& value);
