#pragma once

#include <string>

#include "platform/json/json_object.h"

// Appends "true", "false" or a number in JavaScript's form, which JSON and a value's text write
// alike; returns false, appending nothing, for any other type.
bool AppendLiteralText(std::string& out, const JsonValue& value);

// Appends each item by appendItem, with "," between them.
template <class Items, class AppendItem>
void AppendCommaJoined(std::string& out, Items&& items, AppendItem appendItem) {
    bool first = true;
    for (const auto& item : items) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendItem(item);
    }
}
