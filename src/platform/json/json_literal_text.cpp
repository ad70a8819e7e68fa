/*
 * Writes booleans and numbers, whose text is the same in JSON and as a value's text, and reports
 * whether the value was one of them.
 */
#include "platform/json/json_literal_text.h"

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"
#include "platform/json/json_number_text.h"

bool AppendLiteralText(std::string& out, const JsonValue& value) {
    switch (value.GetType()) {
        case rapidjson::kFalseType:
            out += "false";
            return true;
        case rapidjson::kTrueType:
            out += "true";
            return true;
        case rapidjson::kNumberType:
            AppendJsonNumberText(out, value);
            return true;
        // Strings, null, objects and arrays leave out untouched.
        default:
            return false;
    }
}
