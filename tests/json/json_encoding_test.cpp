#include <gtest/gtest.h>

#include "json_test_support.h"
#include "platform/text/charset.h"

namespace {

struct Row {
    std::string_view string;  // the JSON string's content as written in the text
    std::string_view expected;
};

TEST(JsonEncoding, EscapesGiveGbkWithOneQuestionMarkPerMissingUnit) {
    const Row rows[] = {
        {R"(\u4e2d\u6587)", "中文"},
        {R"(\u00e9)", "é"},
        {R"(\u20ac)", "\x80"},
        {R"(\u0041\/)", "A/"},
        {R"(\uac00)", "?"},         // Hangul: not in GBK
        {R"(\ud83d\ude00)", "??"},  // one emoji, two units
        {R"(\uD83D\uDE00)", "??"},
        {R"(x\ud800)", "x?"},  // lone high surrogate at the end
        {R"(\udc00y)", "?y"},  // lone low surrogate
        {R"(\ud83dx)", "?x"},
        {R"(\ud83d\u0041)", "?A"},
        {R"(\ud83d\ud83d\ude00)", "???"},
        {R"(a\\ud83d\ud83d)", R"(a\ud83d?)"},  // an escaped backslash starts no escape
        {R"(乗\ud83d)", "乗?"},                // trail byte 0x5C before a lone surrogate
    };
    for (const Row& row : rows) {
        const std::string text = "[\"" + std::string(row.string) + "\",\"after\"]";
        const JsonObject json = ParsedJson(text);
        EXPECT_EQ(json.GetText("[0]"), row.expected) << row.string;
        EXPECT_EQ(json.GetText("[1]"), "after") << row.string;
    }
    EXPECT_EQ(ParsedJson(R"(["\u0000"])").GetText("[0]"), std::string(1, '\0'));
}

TEST(JsonEncoding, BytesThatAreNotGbkBecomeQuestionMarks) {
    const Row rows[] = {
        {"a\377b", "a?b"},
        {"a\x81", "a?"},  // a lead byte right before the closing quote
        {"\x81\x7f", "?\x7f"},
        {"\x80", "\x80"},  // the euro sign of code page 936
    };
    for (const Row& row : rows) {
        const std::string text = "{\"t\":\"" + std::string(row.string) + "\",\"u\":1}";
        const JsonObject json = ParsedJson(text);
        EXPECT_EQ(json.GetText("t"), row.expected) << row.string;
        EXPECT_EQ(json.GetText("u"), "1") << row.string;
    }
}

// "乗" is 81 5C in GBK: its trail byte is a backslash that starts no escape.
TEST(JsonEncoding, TrailByteBackslashIsPartOfTheCharacter) {
    const std::string_view text = R"({"t":"乗n","u":"乗","乗":["乗\\"]})";
    const JsonObject json = ParsedJson(text);
    EXPECT_EQ(json.GetText("t"), "乗n");
    EXPECT_EQ(json.GetText("u"), "乗");
    EXPECT_EQ(json.GetText("乗[0]"), "乗\\");
    EXPECT_EQ(json.GetSubObject("").ToText(), text);
}

TEST(JsonEncoding, AnswerConvertedByCallerKeepsChineseAndMarksEmoji) {
    const std::string answer = Utf8ToGbk(
        Utf8(u8R"({"result":{"items":[{"title":"新款😀上市","imgsSrc":["https://x/新.jpg"]}]}})"));
    const JsonObject json = ParsedJson(answer);
    EXPECT_EQ(json.GetText("result.items[0].title"), "新款??上市");
    EXPECT_EQ(json.GetSubObject("result.items[0].imgsSrc").ToText(), R"(["https://x/新.jpg"])");
}

}  // namespace
