/*
 * Checks ParseBoolText against a table of cases. Outside mode 2, only the exact text 真 yields 1; a
 * trailing blank, a zero byte or a lone first byte all give 0. In mode 2 the result is 1 for any
 * nonzero value and 0 for zero or no value, whatever the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "shell/bool_text.h"

TEST(ParseBoolTextTest, TextModesTestTheTextAndModeTwoTheValue) {
    struct Case {
        const char* name;
        std::optional<std::string_view> text;
        std::optional<std::int32_t> value;
        std::optional<std::int32_t> mode;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"真", "真", {}, {}, 1},
        {"假", "假", {}, {}, 0},
        {"true", "true", {}, {}, 0},
        {"1", "1", {}, {}, 0},
        {"empty text", "", {}, {}, 0},
        {"no text", {}, {}, {}, 0},
        {"真 with a trailing blank", "真 ", {}, {}, 0},
        {"真 with a zero byte after it", std::string_view("\xD5\xE6\0", 3), {}, {}, 0},
        {"only the first byte of 真", "\xD5", {}, {}, 0},
        {"mode 1 ignores the value", {}, 1, 1, 0},
        {"mode 3 acts as mode 1", "真", {}, 3, 1},
        {"mode 0 acts as mode 1", "真", 0, 0, 1},
        {"mode -1 acts as mode 1", "假", 1, -1, 0},
        {"mode 2, value 5", {}, 5, 2, 1},
        {"mode 2, value -1", {}, -1, 2, 1},
        {"mode 2, value 0", "真", 0, 2, 0},
        {"mode 2, no value ignores the text", "真", {}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a mode calls the overload without a mode argument, so the default mode is
        // covered next to each explicit one; for example, 真 with no mode gives 1, just as 真 with
        // mode 3 does.
        const std::int32_t result =
            c.mode ? ParseBoolText(c.text, c.value, *c.mode) : ParseBoolText(c.text, c.value);
        EXPECT_EQ(result, c.expected);
    }
    // With every argument defaulted the result is 0, while text alone takes the default mode and
    // so accepts 真.
    EXPECT_EQ(ParseBoolText(), 0);
    EXPECT_EQ(ParseBoolText("真"), 1);
}
