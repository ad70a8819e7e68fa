#include <gtest/gtest.h>

#include "json_test_support.h"

namespace {

struct Row {
    std::string_view literal;
    std::string_view text;
    // The number written back inside compact JSON, when it differs from "[" text "]":
    // JSON has no infinity, JSON.stringify writes null.
    std::string_view inArray = {};
};

// JavaScript's String(number) for the number as JSON.parse reads it.
TEST(JsonNumber, TextIsShortestRoundTripInJavaScriptForm) {
    const Row rows[] = {
        {"0", "0"},
        {"-0", "0"},
        {"-0.0", "0"},
        {"1.0", "1"},
        {"100", "100"},
        {"-7", "-7"},
        {"12.50", "12.5"},
        {"0.1", "0.1"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"123.456", "123.456"},
        {"1234567890123", "1234567890123"},
        {"1e20", "100000000000000000000"},
        {"1.2345678901234567e20", "123456789012345670000"},
        {"1e21", "1e+21"},
        {"-1e21", "-1e+21"},
        {"2.5e+25", "2.5e+25"},
        {"123456789012345678", "123456789012345680"},
        {"9007199254740993", "9007199254740992"},
        {"-9223372036854775808", "-9223372036854776000"},
        {"18446744073709551615", "18446744073709552000"},
        {"123456789012345678901234567890", "1.2345678901234568e+29"},
        {"0.000001", "0.000001"},
        {"0.0000015", "0.0000015"},
        {"1e-7", "1e-7"},
        {"1.5e-7", "1.5e-7"},
        {"-1.5e-7", "-1.5e-7"},
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
        {"5e-324", "5e-324"},
        // Read to the nearest double (RapidJSON's fast path would be one off).
        {"51677803204209739e-3", "51677803204209.74"},
        {"96719194496731303e-15", "96.7191944967313"},
        // Correctly rounded where a zero or a long mantissa once went astray.
        {"0e40", "0"},
        {"0e38", "0"},
        {"0e-30", "0"},
        {"-0e5", "0"},
        {"1844674407370955161570", "1.8446744073709552e+21"},
        {"18446744073709551616", "18446744073709552000"},
        {"-9223372036854775809", "-9223372036854776000"},
        {"0.00184467440737095516158446744073709", "0.0018446744073709553"},
        {"9007199254740993.0000000001", "9007199254740994"},
        {"2.2250738585072011e-308", "2.225073858507201e-308"},
        {"2.4703282292062328e-324", "5e-324"},
        {"179769313486231580793728971405301e276", "1.7976931348623157e+308"},
        // Beyond the double range: infinity, or zero below the smallest number.
        {"1e400", "Infinity", "[null]"},
        {"-1e400", "-Infinity", "[null]"},
        {"1.7976931348623159e308", "Infinity", "[null]"},
        {"1e99999999999999999999", "Infinity", "[null]"},
        {"0e309", "0"},
        {"0.0e99999999999999999999", "0"},
        {"1e-400", "0"},
        {"-1e-400", "0"},
        {"2.4703282292062327e-324", "0"},
        {"1e-99999999999999999999", "0"},
    };
    for (const Row& row : rows) {
        const JsonObject json = ParsedJson("[" + std::string(row.literal) + "]");
        const std::string inArray =
            row.inArray.empty() ? "[" + std::string(row.text) + "]" : std::string(row.inArray);
        EXPECT_EQ(json.GetText("[0]"), row.text) << row.literal;
        EXPECT_EQ(json.GetSubObject("[0]").ToText(), row.text) << row.literal;
        EXPECT_EQ(json.GetSubObject("").ToText(), inArray) << row.literal;
    }
}

// A number beyond the double range is no reason to lose the rest of the answer.
TEST(JsonNumber, OutOfRangeNumbersKeepTheDocument) {
    const JsonObject json = ParsedJson(
        R"({"result":{"shop_list":[{"shop_name":"店","new_goods":1e400,"total_goods":0e309}],)"
        R"("v":{"k":-1e400}}})");
    EXPECT_EQ(json.GetCount("result['shop_list']"), 1);
    EXPECT_EQ(json.GetText("result['shop_list'][0]['shop_name']"), "店");
    EXPECT_EQ(json.GetSubObject("result['shop_list'][0]['new_goods']").ToText(), "Infinity");
    EXPECT_EQ(json.GetSubObject("result['shop_list'][0]['total_goods']").ToText(), "0");
    EXPECT_EQ(json.GetText("result['shop_list'][0]"), "[object Object]");
    EXPECT_EQ(json.GetSubObject("result['shop_list']").ToText(),
              R"([{"shop_name":"店","new_goods":null,"total_goods":0}])");
    EXPECT_EQ(json.GetSubObject("result.v").ToText(), R"({"k":null})");
}

}  // namespace
