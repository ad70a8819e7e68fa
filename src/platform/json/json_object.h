#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/json_path.h"
#include "platform/json/json_value.h"

// The JSON reader; it only reads data, nothing in a text is ever run. Texts in and out are GBK:
// a character GBK lacks, also one written as a \u escape, reads as one "?" per UTF-16 unit,
// and bytes of the input that form no GBK character read as "?". A path is names joined by
// "." ("result.items"), ['name'] and [index] (from 0), freely combined; the empty path is the
// root; a malformed path reads as missing. A reader is used by one thread (its const reads
// may also run on several at once); readers made by GetSubObject share the parsed document
// (immutable), so they outlive a later Parse. A path that begins with the segments of the
// path read before it resolves only the rest (JsonPathMemo), so reading every row of an
// answer ("result.items[" + i + "].title", ...) takes time linear in the answer's size.
class JsonObject {
public:
    // Replaces the document. An empty or invalid text, or one nested deeper than 512 arrays
    // and objects, gives the empty document and false.
    bool Parse(std::string_view gbkText);

    // A string's characters, a number in JavaScript's form, "true"/"false", an array's
    // element texts joined by ",", "[object Object]"; empty for null or missing.
    std::string GetText(std::string_view path) const;

    // An array's number of elements; 0 for anything else or missing.
    std::int32_t GetCount(std::string_view path) const;

    // A reader holding the value at path; the empty reader when it is missing.
    JsonObject GetSubObject(std::string_view path) const;

    // The value as JSON text: compact JSON for arrays and objects, a number or literal as
    // written, a string that reads as a decimal number as that number, "null" for any other
    // non-empty string; empty for an empty string and for the empty reader.
    std::string ToText() const;

private:
    const JsonValue* Find(std::string_view path) const;

    // Null for the empty document; otherwise shares ownership of the whole document.
    std::shared_ptr<const JsonValue> value_;
    // What the segments of the last path read led to; a copy of the reader starts afresh.
    mutable JsonPathMemo memo_;
};
