#include "platform/json/json_path.h"

#include <charconv>
#include <cstring>

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"

namespace {

const JsonValue* FindMember(const JsonValue* value, std::string_view name) {
    if (!value->IsObject()) {
        return nullptr;
    }
    for (const auto& member : value->GetObject()) {
        if (member.name.GetStringLength() == name.size() &&
            std::memcmp(member.name.GetString(), name.data(), name.size()) == 0) {
            return &member.value;
        }
    }
    return nullptr;
}

const JsonValue* FindElement(const JsonValue* value, std::string_view digits) {
    if (!value->IsArray() || digits.empty()) {
        return nullptr;
    }
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc{} || end != digits.data() + digits.size() || index >= value->Size()) {
        return nullptr;
    }
    return &(*value)[static_cast<rapidjson::SizeType>(index)];
}

std::size_t BareNameEnd(std::string_view path, std::size_t pos) {
    while (pos < path.size() && path[pos] != '.' && path[pos] != '[') {
        const auto c = static_cast<unsigned char>(path[pos]);
        const bool pair = c >= 0x81 && c <= 0xFE && pos + 1 < path.size() &&
                          GbkJsonEncoding::IsTrail(static_cast<unsigned char>(path[pos + 1]));
        pos += pair ? 2 : 1;
    }
    return pos;
}

}  // namespace

const JsonValue* FindJsonPath(const JsonValue& root, std::string_view path) {
    const JsonValue* value = &root;
    std::size_t pos = 0;
    while (value != nullptr && pos < path.size()) {
        if (path[pos] == '[') {
            if (path.substr(pos, 2) == "['") {
                const std::size_t close = path.find("']", pos + 2);
                if (close == std::string_view::npos ||
                    path.substr(pos + 2, close - pos - 2).find('\'') != std::string_view::npos) {
                    return nullptr;
                }
                value = FindMember(value, path.substr(pos + 2, close - pos - 2));
                pos = close + 2;
            } else {
                const std::size_t close = path.find(']', pos + 1);
                if (close == std::string_view::npos) {
                    return nullptr;
                }
                value = FindElement(value, path.substr(pos + 1, close - pos - 1));
                pos = close + 1;
            }
            continue;
        }
        if (pos > 0 && path[pos++] != '.') {
            return nullptr;
        }
        const std::size_t end = BareNameEnd(path, pos);
        if (end == pos) {
            return nullptr;
        }
        value = FindMember(value, path.substr(pos, end - pos));
        pos = end;
    }
    return value;
}
