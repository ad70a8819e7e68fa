#include <gtest/gtest.h>

#include "json_test_support.h"

namespace {

// JavaScript's String(number) for the number as JSON.parse reads it.
TEST(JsonNumber, TextIsShortestRoundTripInJavaScriptForm) {
    const std::pair<std::string_view, std::string_view> rows[] = {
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
    };
    for (const auto& [literal, expected] : rows) {
        const JsonObject json = ParsedJson("[" + std::string(literal) + "]");
        EXPECT_EQ(json.GetText("[0]"), expected) << literal;
        EXPECT_EQ(json.GetSubObject("[0]").ToText(), expected) << literal;
        EXPECT_EQ(json.GetSubObject("").ToText(), "[" + std::string(expected) + "]") << literal;
    }
}

}  // namespace
