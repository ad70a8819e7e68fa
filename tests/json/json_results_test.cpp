/*
 * Checks how JsonObject renders each kind of value. GetText joins arrays with commas, leaving null
 * and empty strings as nothing, and gives [object Object] for objects; GetCount counts only array
 * elements; GetSubObject().ToText() writes compact JSON. When a string is written as a sub-object,
 * it becomes a number if it reads as a decimal number and null if it does not. Further tests check
 * that a sub-object reads relative to its own value, that the compact writer keeps member order
 * and escapes as shown, and that CompactJsonSizeEstimate never exceeds the written length.
 */
#include <gtest/gtest.h>

#include "json_test_support.h"
#include "platform/json/compact_json.h"
#include "platform/json/json_parse.h"

namespace {

// One member per kind of value the results table distinguishes.
constexpr std::string_view kDocument =
    R"({"s":"文字","n":12.5,"i":42,"big":123456789012345678,"t":true,"f":false,"z":null,)"
    R"("a":[1,"x",null,[2,[3,null]],{"k":1},true,"",1e21],"o":{"k":"v"},"e":"","ea":[],"eo":{},)"
    R"("d5":"5","d7":"007","dn":"-1.50","de":"1e3","letters":"abc"})";

struct Row {
    std::string_view path;
    std::string_view expected;
};

TEST(JsonResults, GetTextByKindOfValue) {
    const JsonObject json = ParsedJson(kDocument);
    // In a, null and "" leave nothing between commas, nested arrays flatten into the list and 1e21
    // becomes 1e+21. A null member reads like a missing one, and s.length is empty because only
    // object members and array elements are reached.
    const Row rows[] = {
        {"s", "文字"},
        {"n", "12.5"},
        {"i", "42"},
        {"big", "123456789012345680"},
        {"t", "true"},
        {"f", "false"},
        {"a", "1,x,,2,3,,[object Object],true,,1e+21"},
        {"o", "[object Object]"},
        {"ea", ""},
        {"e", ""},
        {"z", ""},
        {"missing", ""},
        {"missing.below", ""},
        {"z.below", ""},
        {"s.length", ""},
        {"a[3]", "2,3,"},
        {"a[4].k", "1"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(json.GetText(row.path), row.expected) << row.path;
    }
}

TEST(JsonResults, GetCountOnlyCountsArrays) {
    const JsonObject json = ParsedJson(kDocument);
    // The empty path is the root, which is an object, so it counts zero too.
    const std::pair<std::string_view, int> rows[] = {
        {"a", 8}, {"a[3]", 2}, {"ea", 0}, {"o", 0},       {"eo", 0},
        {"s", 0}, {"n", 0},    {"z", 0},  {"missing", 0}, {"", 0},
    };
    for (const auto& [path, count] : rows) {
        EXPECT_EQ(json.GetCount(path), count) << path;
    }
}

TEST(JsonResults, SubObjectToTextByKindOfValue) {
    const JsonObject json = ParsedJson(kDocument);
    // Strings become numbers where they read as one: "007" writes 7 and "1e3" writes 1000. letters
    // and s are not numbers and write null, while the empty string writes empty text.
    const Row rows[] = {
        {"a", R"([1,"x",null,[2,[3,null]],{"k":1},true,"",1e+21])"},
        {"o", R"({"k":"v"})"},
        {"ea", "[]"},
        {"eo", "{}"},
        {"n", "12.5"},
        {"big", "123456789012345680"},
        {"t", "true"},
        {"f", "false"},
        {"z", "null"},
        {"d5", "5"},
        {"d7", "7"},
        {"dn", "-1.5"},
        {"de", "1000"},
        {"e", ""},
        {"letters", "null"},
        {"s", "null"},
        {"missing", ""},
        {"missing.below", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(json.GetSubObject(row.path).ToText(), row.expected) << row.path;
    }
}

TEST(JsonResults, SubObjectReadsRelativeToItsValue) {
    const JsonObject json = ParsedJson(kDocument);
    const JsonObject array = json.GetSubObject("a");
    EXPECT_EQ(array.GetCount(""), 8);
    EXPECT_EQ(array.GetText("[1]"), "x");
    EXPECT_EQ(array.GetSubObject("[4]").GetText("k"), "1");
    EXPECT_EQ(json.GetSubObject("").GetText("s"), "文字");
}

TEST(JsonResults, StringThatReadsAsDecimalNumber) {
    // A sign, a bare leading or trailing dot and a capital E are accepted. Spaces on either side,
    // hex, Infinity, a lone sign or dot, and 1e400, which overflows, all give null.
    const Row rows[] = {
        {"5", "5"},
        {"128", "128"},
        {"123456789012345678", "123456789012345680"},
        {"007", "7"},
        {"-0", "0"},
        {"+5", "5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1E2", "100"},
        {"2.50e-7", "2.5e-7"},
        {"1e400", "null"},
        {"0x10", "null"},
        {" 5", "null"},
        {"5 ", "null"},
        {"Infinity", "null"},
        {"NaN", "null"},
        {"-", "null"},
        {".", "null"},
        {"1e", "null"},
        {"5a", "null"},
        {"数字", "null"},
    };
    for (const Row& row : rows) {
        // Here the path field carries the string's content, placed as the value of v.
        const std::string text = std::string(R"({"v":")") + std::string(row.path) + "\"}";
        EXPECT_EQ(ParsedJson(text).GetSubObject("v").ToText(), row.expected) << row.path;
    }
}

TEST(JsonResults, CompactJsonWriter) {
    const Row rows[] = {
        // Member order kept, white space dropped.
        {R"( { "b" : 1 , "a" : [ 1 , 2 ] , "c" : { } } )", R"({"b":1,"a":[1,2],"c":{}})"},
        // Escapes; a slash comes out plain even where it was escaped.
        {R"(["q\"b\\s\/\b\f\n\r\t/"])", R"(["q\"b\\s/\b\f\n\r\t/"])"},
        // Other control characters as lower-case \u00xx; DEL is no control character in JSON.
        {"[\"\\u0001\\u001F\x7f\"]", "[\"\\u0001\\u001f\x7f\"]"},
        {R"(["\u0000"])", R"(["\u0000"])"},
        // Chinese as itself, also in names and from escapes.
        {R"({"名":"中文","k\u00e9y":"\u4e2d"})", R"({"名":"中文","kéy":"中"})"},
        {R"({"":""})", R"({"":""})"},
        {"[1.0,-0,1e21,1.5e-7,0.000001,true,false,null]",
         "[1,0,1e+21,1.5e-7,0.000001,true,false,null]"},
    };
    for (const Row& row : rows) {
        // GetSubObject("") writes the whole document as compact JSON.
        EXPECT_EQ(ParsedJson(row.path).GetSubObject("").ToText(), row.expected) << row.path;
    }
}

// ToText reserves this much: no more than the text takes.
TEST(JsonResults, CompactJsonSizeEstimateIsNoMoreThanTheText) {
    const std::string_view texts[] = {"[]",
                                      "{}",
                                      "[null,true,false,0,-1.5e300]",
                                      R"({"a":[1,{"":null}],"b\n":"\"\u0001"})",
                                      R"(["https:\/\/img.example\/a.jpg","中"])",
                                      std::string_view(kDocument)};
    for (const std::string_view text : texts) {
        // ParseGbkJson gives a pointer to the root value, checked for null before both the writer
        // and the estimate use it.
        const auto root = ParseGbkJson(text);
        ASSERT_NE(root, nullptr) << text;
        std::string written;
        AppendCompactJson(written, *root);
        // The estimate is compared with the written string, not the input, since dropped white
        // space and changed escapes make the two lengths differ.
        EXPECT_LE(CompactJsonSizeEstimate(*root), written.size()) << text;
    }
}

}  // namespace
