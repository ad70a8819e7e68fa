#include "platform/text/url_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncode, EncodesEveryUtf8Byte) {
    EXPECT_EQ(UrlEncode("a b"), "%61%20%62");
    EXPECT_EQ(UrlEncode("鞋"), "%E9%9E%8B");
    EXPECT_EQ(UrlEncode(""), "");
    EXPECT_EQ(UrlEncode("Az09-._~"), "%41%7A%30%39%2D%2E%5F%7E");
}

struct DecodeCase {
    std::string input;
    bool utf8;
    std::string expected;
};

TEST(UrlDecode, WalksByteByByte) {
    const DecodeCase cases[] = {
        {"%E5%95%86", true, "商"},
        {"%e5%95%86", true, "商"},
        {"%E5%95%86", false, "\xE5\x95\x86"},
        {"a+b", true, "a+b"},
        {"a%00b", false, "ab"},
        {"%7B%22shop_name%22%3A%22x%22%7D", true, "{\"shop_name\":\"x\"}"},
        {"%F0%9F%98%80ok", true, "??ok"},
        {"%FF", true, "?"},
        {"%FF", false, "\xFF"},
        {"", true, ""},
        // A "%" without two hexadecimal digits: a non-digit counts -2, a byte past the end 0,
        // and the low eight bits of 16 * first + second are kept unless they are 0.
        {"%G1x", false, "\xE1x"},
        {"%ZZ", false, "\xDE"},
        {"%%41", false,
         "\xE4"
         "1"},
        {"ab%4", false, "ab@"},
        {"ab%", false, "ab"},
        {"ab%0", false, "ab"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(UrlDecode(c.input, c.utf8), c.expected) << "input: " << c.input;
    }
}

}  // namespace
