/*
 * Builds answer bodies the way the service writes them. Item turns pairs of a name and its JSON
 * text into an object, PageAnswer wraps item objects with errcode 0, an errmsg and a pageTimestamp
 * cursor, and JsonOk serves that text as application/json.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/standin_http.h"

// Goods and search answers as the service writes them (UTF-8 JSON). Members given as JSON text;
// an empty one is left out.
inline std::string JsonString(std::string_view utf8) {
    return "\"" + std::string(utf8) + "\"";
}

inline std::string Item(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string item = "{";
    for (const auto& [name, json] : members) {
        if (json.empty()) {
            continue;
        }
        // A size above 1 means a member already follows the brace, so a comma goes first:
        // ("a","1"), ("b",""), ("c","2") give {"a":1,"c":2}.
        item += (item.size() > 1 ? "," : "") + JsonString(name) + ":" + json;
    }
    return item + "}";
}

inline std::string PageAnswer(const std::vector<std::string>& items, std::string_view cursor,
                              std::string_view errmsg = "") {
    std::string answer =
        R"({"errcode":0,"errmsg":")" + std::string(errmsg) + R"(","result":{"items":[)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        answer += (i > 0 ? "," : "") + items[i];
    }
    return answer + R"(],"pagination":{"pageTimestamp":")" + std::string(cursor) + "\"}}}";
}

inline standin::Response JsonOk(std::string body) {
    return standin::Response::Ok(std::move(body), "application/json");
}
