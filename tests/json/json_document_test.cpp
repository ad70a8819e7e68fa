/*
 * Checks that Parse accepts only strict JSON. Any malformed, truncated, oddly encoded or too
 * deeply nested text makes Parse return false and leaves a document in which every read gives
 * empty text, a zero count or an empty sub-object. Further tests check that a new Parse replaces
 * the earlier document while sub-objects taken before it keep their values, that white space
 * between tokens is dropped on writing, that a scalar can be the root, and that nesting exactly
 * kMaxJsonDepth deep still parses.
 */
#include <gtest/gtest.h>

#include <string>

#include "json_test_support.h"
#include "platform/json/json_parse.h"

namespace {

// A failed document holds no value even at its root, not a null one: a null root would write back
// as "null" (see ScalarRoot), while here the root sub-object writes empty text.
void ExpectEmptyDocument(const JsonObject& json, std::string_view label) {
    EXPECT_EQ(json.GetText(""), "") << label;
    EXPECT_EQ(json.GetText("result.items"), "") << label;
    EXPECT_EQ(json.GetCount(""), 0) << label;
    EXPECT_EQ(json.GetSubObject("").ToText(), "") << label;
    EXPECT_EQ(json.ToText(), "") << label;
}

TEST(JsonDocument, EmptyOrInvalidTextGivesEmptyDocument) {
    const std::string_view texts[] = {
        "", " ", "{", "[1,2", R"({"a":1,})", R"({'a':1})", R"({"a":1} x)", "nul", R"("abc)",
        "<html><body><h1>502 Bad Gateway</h1></body></html>",
        "{\"a\":\"x\ny\"}",               // raw control character in a string
        R"(["\x41"])",                    // unknown escape
        R"(["\ud83d\u00zz"])",            // bad hex after a lone surrogate
        std::string_view("[1]\0[2]", 7),  // a zero byte inside the text
        std::string_view("[\"a\0\"]", 6),
        // Numbers and words outside JSON's grammar.
        "[01]", "[1.]", "[.5]", "[-]", "[- 1]", "[+1]", "[1e]", "[1e+]", "[0x10]", "[Infinity]",
        "[NaN]", "tru", "nulll", "[True]", "[1,]", "[,1]", R"({"a" 1})", R"({"a":1 "b":2})",
        R"({1:2})",
        "\f[]",            // form feed is no JSON white space
        "\xEF\xBB\xBF[]",  // a byte-order mark
        "[\"\x81",         // a string that never ends
    };
    for (const std::string_view text : texts) {
        JsonObject json;
        // Texts with a valid first value, such as {"a":1} x or [1] followed by a zero byte, fail
        // as well, so Parse must look past the first value to the end of the text.
        EXPECT_FALSE(json.Parse(text)) << text;
        ExpectEmptyDocument(json, text);
    }
}

TEST(JsonDocument, ParseReplacesTheDocumentAndSubObjectsKeepTheirs) {
    JsonObject json;
    EXPECT_TRUE(json.Parse(R"({"items":["a","b"]})"));
    // Taken before two more Parse calls, one of them failing, and still read at the end, so a
    // sub-object must not depend on storage that Parse replaces.
    const JsonObject items = json.GetSubObject("items");
    EXPECT_TRUE(json.Parse(R"({"other":1})"));
    // The second document has no items member, so the count falls to zero instead of showing the
    // old array.
    EXPECT_EQ(json.GetCount("items"), 0);
    EXPECT_FALSE(json.Parse("not json"));
    ExpectEmptyDocument(json, "after invalid");
    EXPECT_EQ(items.ToText(), R"(["a","b"])");
}

TEST(JsonDocument, WhiteSpaceAroundTokens) {
    const JsonObject json =
        ParsedJson(" \t\r\n{ \"a\" :\n[ 1 ,\t-2.5e1 , true,false ,null ] } \r\n");
    // -2.5e1 comes back as -25, the number's own text and not the literal that was parsed.
    EXPECT_EQ(json.GetSubObject("").ToText(), R"({"a":[1,-25,true,false,null]})");
}

TEST(JsonDocument, ScalarRoot) {
    EXPECT_EQ(ParsedJson("5").ToText(), "5");
    EXPECT_EQ(ParsedJson(R"("文")").GetText(""), "文");
    EXPECT_EQ(ParsedJson(" null ").ToText(), "null");
}

// depth opening brackets, then as many closing ones: depth 3 gives [[[]]].
std::string NestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// depth one-member objects around the number 1: depth 2 gives {"a":{"a":1}}.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += R"({"a":)";
    }
    text += "1";
    text.append(depth, '}');
    return text;
}

TEST(JsonDocument, DepthBombGivesEmptyDocument) {
    // 100,000 levels is far past the limit, and kMaxJsonDepth + 1 exceeds it by a single level;
    // both must be refused. Labels use only the first ten bytes so that a failure message stays
    // short.
    for (const std::string& text :
         {NestedArrays(100'000), NestedObjects(100'000), NestedArrays(kMaxJsonDepth + 1)}) {
        JsonObject json;
        EXPECT_FALSE(json.Parse(text)) << text.substr(0, 10);
        ExpectEmptyDocument(json, text.substr(0, 10));
    }
    // Exactly kMaxJsonDepth levels is accepted: the root array holds one element and writes back
    // unchanged.
    const JsonObject deepest = ParsedJson(NestedArrays(kMaxJsonDepth));
    EXPECT_EQ(deepest.GetCount(""), 1);
    EXPECT_EQ(deepest.ToText(), NestedArrays(kMaxJsonDepth));
}

}  // namespace
