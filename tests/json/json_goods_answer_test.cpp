/*
 * Parses answers shaped like those of the goods, search and followed-shops pages and reads them
 * with the same paths those readers use. The tests check that missing members read as empty text
 * or count zero, and that escaped slashes in image addresses come back plain. An image list
 * written out as text must parse again and index, and an items member that is not an array must
 * count zero. Shop counters written with GetSubObject().ToText() turn digit strings into numbers
 * and other strings into null or empty text.
 */
#include <gtest/gtest.h>

#include "json_test_support.h"

namespace {

// The members the goods, search and followed-shops readers use, with the edge cases of the
// answers: a missing title, a missing and an empty image list, escaped slashes.
constexpr std::string_view kGoodsAnswer =
    R"({"errcode":0,"result":{"pagination":{"pageTimestamp":1700000000123},"items":[)"
    R"({"title":"新款","price":"128","time":1700000000,)"
    R"("imgsSrc":["https:\/\/img.example\/a.jpg","https://img.example/b.jpg"]},)"
    R"({"price":"5"},)"
    R"({"title":"空图","imgsSrc":[]}]}})";

TEST(JsonGoodsAnswer, ReadsOfTheGoodsList) {
    const JsonObject json = ParsedJson(kGoodsAnswer);
    // The 13-digit cursor keeps every digit because it lies below 2^53, where a double holds
    // integers exactly.
    EXPECT_EQ(json.GetText("result.pagination.pageTimestamp"), "1700000000123");
    EXPECT_EQ(json.GetCount("result.items"), 3);
    EXPECT_EQ(json.GetText("result.items[0].title"), "新款");
    EXPECT_EQ(json.GetText("result.items[0].price"), "128");
    EXPECT_EQ(json.GetText("result.items[0].time"), "1700000000");
    // The second item has no title; a missing member reads as empty text, not as an error.
    EXPECT_EQ(json.GetText("result.items[1].title"), "");
    EXPECT_EQ(json.GetText("errmsg"), "");

    // The first address was written with \/ escapes, and the compact text brings it back with
    // plain slashes.
    const std::string urls = json.GetSubObject("result.items[0].imgsSrc").ToText();
    EXPECT_EQ(urls, R"(["https://img.example/a.jpg","https://img.example/b.jpg"])");
    const JsonObject row = ParsedJson(urls);  // as the image-address list reads it again
    EXPECT_EQ(row.GetCount(""), 2);
    EXPECT_EQ(row.GetText("[0]"), "https://img.example/a.jpg");
    // Index 2 is past the two addresses and reads as empty.
    EXPECT_EQ(row.GetText("[2]"), "");

    // The second item lacks imgsSrc and the third has an empty array. Both count 0, but only the
    // empty array writes back as [], which is how a caller tells the two apart.
    EXPECT_EQ(json.GetCount("result.items[1].imgsSrc"), 0);
    EXPECT_EQ(json.GetSubObject("result.items[1].imgsSrc").ToText(), "");
    EXPECT_EQ(json.GetCount("result.items[2].imgsSrc"), 0);
    EXPECT_EQ(json.GetSubObject("result.items[2].imgsSrc").ToText(), "[]");
}

TEST(JsonGoodsAnswer, PageCursorAsStringReadsTheSame) {
    const JsonObject json =
        ParsedJson(R"({"result":{"pagination":{"pageTimestamp":"1700000000123"}}})");
    // The cursor sent as a string reads the same as the number form, so the reader need not know
    // which the answer sends.
    EXPECT_EQ(json.GetText("result.pagination.pageTimestamp"), "1700000000123");
}

TEST(JsonGoodsAnswer, ItemsThatAreNotAnArrayCountZero) {
    const std::string_view answers[] = {
        R"({"result":{"items":{"0":{"title":"x"}}}})",
        R"({"result":{"items":"x"}})",
        R"({"result":{"items":3}})",
        R"({"result":{"items":null}})",
        R"({"result":{}})",
        R"({"result":[]})",
    };
    for (const std::string_view answer : answers) {
        // An object keyed "0", a string, a number, null, a missing member and an array in place of
        // result all give zero, because only an array is counted.
        EXPECT_EQ(ParsedJson(answer).GetCount("result.items"), 0) << answer;
    }
}

TEST(JsonGoodsAnswer, NewGoodsWrittenBackAsJsonText) {
    const JsonObject json = ParsedJson(
        R"({"result":{"shop_list":[{"shop_name":"店","shop_id":"A1","new_goods":5,"total_goods":"5"},)"
        R"({"new_goods":"abc","total_goods":""}]}})");
    // Paths here use the quoted-name form in brackets, as the followed-shops reader writes them.
    EXPECT_EQ(json.GetCount("result['shop_list']"), 2);
    EXPECT_EQ(json.GetText("result['shop_list'][0]['shop_name']"), "店");
    EXPECT_EQ(json.GetText("result['shop_list'][0]['shop_id']"), "A1");
    // The number 5 and the string "5" both write back as 5. In the second row, "abc" writes as
    // null and "" as empty text; the missing third row writes as empty text.
    EXPECT_EQ(json.GetSubObject("result['shop_list'][0]['new_goods']").ToText(), "5");
    EXPECT_EQ(json.GetSubObject("result['shop_list'][0]['total_goods']").ToText(), "5");
    EXPECT_EQ(json.GetSubObject("result['shop_list'][1]['new_goods']").ToText(), "null");
    EXPECT_EQ(json.GetSubObject("result['shop_list'][1]['total_goods']").ToText(), "");
    EXPECT_EQ(json.GetSubObject("result['shop_list'][2]['new_goods']").ToText(), "");
}

}  // namespace
