#include "platform/json/json_number_text.h"

#include <charconv>
#include <cstdint>

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"
#include "platform/json/js_number_text.h"

void AppendJsonNumberText(std::string& out, const JsonValue& number) {
    // Up to 2^53 an integer is exact as a double, so its digits are JavaScript's text too.
    constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;
    if (number.IsInt64()) {
        const std::int64_t i = number.GetInt64();
        if (i >= -kExactLimit && i <= kExactLimit) {
            char buffer[24];
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, i).ptr);
            return;
        }
    }
    AppendJsNumberText(out, number.GetDouble());
}
