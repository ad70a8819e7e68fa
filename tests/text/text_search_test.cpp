#include "platform/text/text_search.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBetween, CutsBetweenFirstLeftAndNextRight) {
    struct Case {
        std::string text, left, right, expected;
    };
    const Case cases[] = {
        {"<img src=\"a.png\" uuid=0abc\">", "uuid=", "\"", "0abc"},
        {"x[1]y[2]", "[", "]", "1"},
        {"\"late uuid=v\"", "uuid=", "\"", "v"},
        {"window.wx_errcode=408;window.wx_code='';", "window.wx_errcode=", ";window", "408"},
        {"【p210305p】", "【p", "p】", "210305"},
        {"no left here\"", "uuid=", "\"", ""},
        {"uuid=no right", "uuid=", "\"", ""},
        {"UUID=x\"", "uuid=", "\"", ""},
        {"uuid=\"", "uuid=", "\"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected) << c.text;
    }
}

TEST(FindText, GivesOneBasedPositionOrMinusOne) {
    EXPECT_EQ(FindText("abcabc", "c"), 3);
    EXPECT_EQ(FindText("abc", "a"), 1);
    EXPECT_EQ(FindText("abc", "C"), -1);
    EXPECT_EQ(FindText("", "a"), -1);
    EXPECT_EQ(FindText("页面抱歉，出错了", "抱歉，出错了"), 5);
}

TEST(ReplaceSubText, ReplacesAllOrTheFirstCount) {
    EXPECT_EQ(ReplaceSubText("a??b??", "??", ""), "ab");
    EXPECT_EQ(ReplaceSubText("???", "??", ""), "?");
    EXPECT_EQ(ReplaceSubText("no marks", "??", ""), "no marks");
    EXPECT_EQ(ReplaceSubText("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceSubText("ping -n 秒数 秒数", "秒数", "2", 1), "ping -n 2 秒数");
    EXPECT_EQ(ReplaceSubText("<f><f>", "<f>", "\"C:\\a.exe\"", 1), "\"C:\\a.exe\"<f>");
}

TEST(RemoveAllSpaces, RemovesAsciiAndFullWidthSpacesByCharacter) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {" a b ", "ab"},
        {"\xA1\xA1x\xA1\xA1", "x"},
        {"　 ", ""},
        {"a\tb\r\n", "a\tb\r\n"},
        // 啊 is B0 A1 and “ is A1 B0: the middle bytes look like a full-width space but are not.
        {"啊“", "啊“"},
        // 啊 then a real full-width space: the walk stays aligned on characters.
        {"啊\xA1\xA1", "啊"},
        // A lead byte takes the next byte as its trail, even a 0x20.
        {"\x81\x20x", "\x81\x20x"},
        {"x\x81", "x\x81"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveAllSpaces(c.text), c.expected) << c.text;
    }
}

}  // namespace
