/*
 * Checks the path syntax JsonObject reads: bare names joined by dots, bracketed decimal indexes
 * and single-quoted names in brackets, mixed freely. Well-formed paths that name nothing and paths
 * that break the syntax both read as empty text, count zero and an empty sub-object. The empty
 * path names the root.
 */
#include <gtest/gtest.h>

#include "json_test_support.h"

namespace {

// "╗" is A8 5B in GBK: its trail byte is "[", which must not end a bare name.
constexpr std::string_view kDocument =
    R"({"result":{"items":[{"title":"甲","shop_name":"店A","imgsSrc":["u0","u1"]},)"
    R"({"title":"乙","shop_name":"店B"}]},"a.b":"dotted","╗x":{"y":"bracket trail"},)"
    R"("名":{"字":"中"},"":"empty name"})";

struct Row {
    std::string_view path;
    std::string_view expected;
};

TEST(JsonPath, NamesIndexesAndQuotedNamesCombine) {
    const JsonObject json = ParsedJson(kDocument);
    // [01] reads as index 1. Bare a.b means member b of a, which is missing, while ['a.b'] names
    // the dotted member. ╗x.y works because the trail byte of ╗ stays in the name and opens no
    // bracket.
    const Row rows[] = {
        {"result.items[0].title", "甲"},
        {"result.items[1]['shop_name']", "店B"},
        {"['result']['items'][1].title", "乙"},
        {"result['items'][0]['imgsSrc'][1]", "u1"},
        {"result.items[0].imgsSrc[0]", "u0"},
        {"result.items[01].title", "乙"},
        {"['a.b']", "dotted"},
        {"['']", "empty name"},
        {"╗x.y", "bracket trail"},
        {"名.字", "中"},
        {"['名']['字']", "中"},
        // Well-formed but not there.
        {"a.b", ""},
        {"result.items[2].title", ""},
        {"result.items.title", ""},
        {"result[0]", ""},
        {"[0]", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(json.GetText(row.path), row.expected) << row.path;
    }
}

TEST(JsonPath, MalformedPathReadsAsMissing) {
    const JsonObject json = ParsedJson(kDocument);
    // Each breaks the syntax: a sign, a space or no digits between brackets, double quotes or no
    // quotes around a bracketed name, text right after a closing bracket, or a dot that starts,
    // ends or doubles.
    const std::string_view paths[] = {
        ".result",          "result.",          "result..items",    "result.items[",
        "result.items[0",   "result.items[x]",  "result.items[-1]", "result.items[ 0]",
        "result.items[+0]", "result.items[]",   "['result'",        "['result]",
        "[result]",         "[\"result\"]",     "['res'ult']",      "result.items[0]title",
        "result.[0]",       "result.items[0].",
    };
    for (const std::string_view path : paths) {
        EXPECT_EQ(json.GetText(path), "") << path;
        EXPECT_EQ(json.GetCount(path), 0) << path;
        EXPECT_EQ(json.GetSubObject(path).ToText(), "") << path;
    }
}

TEST(JsonPath, EmptyPathIsTheRoot) {
    const JsonObject array = ParsedJson(R"(["x", "y"])");
    EXPECT_EQ(array.GetCount(""), 2);
    EXPECT_EQ(array.GetText("[1]"), "y");
    // On an array root GetText joins the elements with commas; on an object root it gives [object
    // Object].
    EXPECT_EQ(array.GetText(""), "x,y");
    EXPECT_EQ(array.GetSubObject("").ToText(), R"(["x","y"])");

    const JsonObject object = ParsedJson(R"({"k":1})");
    EXPECT_EQ(object.GetText(""), "[object Object]");
    EXPECT_EQ(object.GetSubObject("").ToText(), R"({"k":1})");
}

}  // namespace
