#include "platform/text/charset.h"

#include <gtest/gtest.h>

#include "utf8_literal.h"

namespace {

struct Case {
    std::string input;
    std::string expected;
};

TEST(Utf8ToGbk, ConvertsAndMarksWhatGbkLacks) {
    const Case cases[] = {
        {"", ""},
        {"plain ASCII 123", "plain ASCII 123"},
        {Utf8(u8"真假，商品"), "真假，商品"},
        {Utf8(u8"€"), "\x80"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        // A BMP character GBK lacks: one "?".
        {Utf8(u8"x₩y"), "x?y"},
        // Outside the BMP: two UTF-16 units, two "?".
        {Utf8(u8"好😀看"), "好??看"},
        {Utf8(u8"😀😀"), "????"},
        // Tag characters are not dropped: they lack a GBK form like any other.
        {"a\xF3\xA0\x80\x81"
         "b",
         "a??b"},
        // Malformed UTF-8: one "?" per maximal invalid subpart, conversion goes on after it.
        {"a\x80"
         "b",
         "a?b"},
        {"\xE4\xB8"
         "A",
         "?A"},
        {"end\xE4\xB8", "end?"},
        {"\xF0\x9F\x98"
         "x",
         "?x"},
        {"\xC0\x80", "??"},
        {"\xED\xA0\x80", "???"},
        {"\xF4\x90\x80\x80", "????"},
        {"\xFF" + Utf8(u8"真"), "?真"},
        {"\x80" + Utf8(u8"😀") + "\xE4\xB8" + Utf8(u8"商"),
         "???"
         "?商"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToGbk(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(GbkConversions, ReachUtf8AndUtf16) {
    EXPECT_EQ(GbkToUtf8("a真"), Utf8(u8"a真"));
    EXPECT_EQ(GbkToUtf8("\x80"), Utf8(u8"€"));
    EXPECT_EQ(GbkToUtf8("x\xFFy"), "x?y");
    EXPECT_EQ(GbkToUtf8(""), "");
    EXPECT_EQ(GbkToUtf16("扫码登录......"), u"扫码登录......");
    EXPECT_EQ(GbkToUtf16("x\xFFy"), u"x?y");
    EXPECT_EQ(Utf16ToGbk(u"欢迎您，Pelvane"), "欢迎您，Pelvane");
    // Kept out of the macro: its stringified argument would have to be GBK.
    const std::u16string emoji = u"a😀b";
    EXPECT_EQ(Utf16ToGbk(emoji), "a??b");
    std::u16string unpaired = u"a";
    unpaired += static_cast<char16_t>(0xD800);
    unpaired += u"b";
    EXPECT_EQ(Utf16ToGbk(unpaired), "a?b");
}

// Long texts with failures scattered through them, so that conversion resumes after each and
// its pieces end in the middle of characters.
TEST(Charset, LongTextsWithScatteredFailures) {
    const std::string emoji = Utf8(u8"😀");
    std::string utf8;
    std::string gbk;
    std::string gbkWithBadBytes;
    std::string utf8OfBadBytes;
    for (int i = 0; i < 5000; ++i) {
        utf8 += Utf8(u8"新款女鞋 size 7，");
        gbk += "新款女鞋 size 7，";
        gbkWithBadBytes += "新款女鞋 size 7，";
        utf8OfBadBytes += Utf8(u8"新款女鞋 size 7，");
        if (i % 200 == 3) {
            utf8 += emoji;
            gbk += "??";
        }
        if (i % 331 == 5) {
            utf8 += "\xE4\xB8";
            gbk += "?";
            gbkWithBadBytes += "\xFF";
            utf8OfBadBytes += "?";
        }
    }
    EXPECT_EQ(Utf8ToGbk(utf8), gbk);
    EXPECT_EQ(GbkToUtf8(gbkWithBadBytes), utf8OfBadBytes);
}

// Every BMP character GBK holds comes back through the system's converter unchanged, every other
// one is a single "?", and neither depends on what stands before it.
TEST(Utf8ToGbk, EveryBmpCharacterRoundTripsOrBecomesOneMark) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    int inGbk = 0;
    for (char32_t character = 0x80; character < 0x10000; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF) {
            continue;
        }
        std::string utf8;
        if (character < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (character >> 6)),
                    static_cast<char>(0x80 | (character & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xE0 | (character >> 12)),
                    static_cast<char>(0x80 | ((character >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (character & 0x3F))};
        }
        const std::string alone = Utf8ToGbk(utf8);
        ASSERT_EQ(Utf8ToGbk(emoji + utf8), "??" + alone) << static_cast<unsigned>(character);
        if (alone != "?") {
            ASSERT_EQ(GbkToUtf8(alone), utf8) << static_cast<unsigned>(character);
            ++inGbk;
        }
    }
    EXPECT_GT(inGbk, 21000);
}

}  // namespace
