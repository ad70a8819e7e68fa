#include "platform/json/compact_json.h"

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"
#include "platform/json/json_literal_text.h"

namespace {

void AppendQuoted(std::string& out, const char* text, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < size) {
            // A GBK pair; its trail byte may be 0x5C, which is no backslash here.
            out.append(text + i, 2);
            ++i;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

void AppendCompactJson(std::string& out, const JsonValue& value) {
    if (AppendLiteralText(out, value)) {
        return;
    }
    switch (value.GetType()) {
        case rapidjson::kNullType:
            out += "null";
            break;
        case rapidjson::kStringType:
            AppendQuoted(out, value.GetString(), value.GetStringLength());
            break;
        case rapidjson::kArrayType:
            out += '[';
            AppendCommaJoined(out, value.GetArray(), [&out](const JsonValue& element) {
                AppendCompactJson(out, element);
            });
            out += ']';
            break;
        case rapidjson::kObjectType:
            out += '{';
            AppendCommaJoined(out, value.GetObject(), [&out](const auto& member) {
                AppendQuoted(out, member.name.GetString(), member.name.GetStringLength());
                out += ':';
                AppendCompactJson(out, member.value);
            });
            out += '}';
            break;
        default:
            break;
    }
}
