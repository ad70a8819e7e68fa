/*
 * Wraps a value parsed from GBK JSON behind a shared pointer and answers path queries on it. Every
 * getter goes through Find, which yields null for an unparsed object or a missing path.
 */
#include "platform/json/json_object.h"

#include <algorithm>
#include <limits>

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"
#include "platform/json/json_parse.h"
#include "platform/json/json_path.h"
#include "platform/json/json_value_text.h"

bool JsonObject::Parse(std::string_view gbkText) {
    memo_.Forget();
    value_ = ParseGbkJson(gbkText);
    return value_ != nullptr;
}

const JsonValue* JsonObject::Find(std::string_view path) const {
    return value_ ? memo_.Find(*value_, path) : nullptr;
}

std::string JsonObject::GetText(std::string_view path) const {
    std::string text;
    if (const JsonValue* value = Find(path)) {
        AppendValueText(text, *value);
    }
    return text;
}

std::int32_t JsonObject::GetCount(std::string_view path) const {
    const JsonValue* value = Find(path);
    if (value == nullptr || !value->IsArray()) {
        return 0;
    }
    // Non-arrays give 0; sizes past the int32 maximum are clamped.
    return static_cast<std::int32_t>(
        std::min<rapidjson::SizeType>(value->Size(), std::numeric_limits<std::int32_t>::max()));
}

JsonObject JsonObject::GetSubObject(std::string_view path) const {
    JsonObject sub;
    if (const JsonValue* value = Find(path)) {
        // The aliasing constructor points at the found value while sharing ownership of the whole
        // parse, which keeps that parse alive.
        sub.value_ = std::shared_ptr<const JsonValue>(value_, value);
    }
    return sub;
}

std::string JsonObject::ToText() const {
    return value_ ? ValueAsJsonText(*value_) : std::string();
}
