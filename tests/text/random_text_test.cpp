/*
 * Checks that RandomText gives an empty string for zero and negative lengths, gives the exact
 * length asked for, and draws only from the 62-character pool while reaching every character of
 * it.
 */
#include "platform/text/random_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

constexpr std::string_view kPool = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(RandomText, DrawsTheLengthFromThePool) {
    EXPECT_EQ(RandomText(0), "");
    EXPECT_EQ(RandomText(-1), "");
    const std::string first = RandomText(32);
    const std::string second = RandomText(32);
    ASSERT_EQ(first.size(), 32u);
    // Two equal 32-character draws would be a very unlikely coincidence.
    EXPECT_NE(first, second);
    EXPECT_EQ(RandomText(1000).size(), 1000u);
}

TEST(RandomText, UsesEveryCharacterOfThePoolAndNothingElse) {
    std::set<char> seen;
    for (int draw = 0; draw < 100; ++draw) {
        for (const char c : RandomText(32)) {
            ASSERT_NE(kPool.find(c), std::string_view::npos) << c;
            seen.insert(c);
        }
    }
    // With 3200 characters drawn in all, every one of the 62 pool characters is expected to turn
    // up.
    EXPECT_EQ(seen.size(), kPool.size());
}

}  // namespace
