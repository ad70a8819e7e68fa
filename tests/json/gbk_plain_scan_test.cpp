#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "platform/json/gbk_plain_scan.h"

namespace {

// The text as the reader holds it: a zero byte and the padding behind.
std::string Padded(std::string_view text) {
    std::string padded(text);
    padded.append(1 + kPlainScanPadding, '\0');
    return padded;
}

std::size_t StopOf(std::string_view text) {
    const std::string padded = Padded(text);
    return static_cast<std::size_t>(SkipPlainGbk(padded.data()) - padded.data());
}

std::size_t BytewiseStopOf(std::string_view text) {
    const std::string padded = Padded(text);
    return static_cast<std::size_t>(SkipPlainGbkBytewise(padded.data()) - padded.data());
}

TEST(GbkPlainScan, StopsWhereAByteDoesNotStandForItself) {
    const std::string_view lead64 =
        "\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81"
        "\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81"
        "\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81"
        "\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81";
    const std::pair<std::string, std::size_t> rows[] = {
        {"abc\"", 3},
        {"abc\\n", 3},
        {"abc", 3},  // the terminating zero
        {"ab\tc", 2},
        {"a\xff", 1},
        {"\x80\x80\"", 2},  // 0x80 is a character of its own
        {"\x81\\\"", 2},    // a trail byte 0x5C is no backslash
        {"\x81\x40\x81\x7e\"", 4},
        {"\xa1\xa1\x81\"", 2},  // a lead byte right before the quote
        {"\x81\x7f", 0},
        {"\x81\x30", 0},
        {"\x81\x81\x81\\\"", 4},  // the third high byte is a lead again
        {"\x81\x81\x81\x81\\", 4},
        {std::string(63, 'a') + "\x81\\\"", 65},  // a pair across two blocks
        {std::string(63, 'a') + "\x81\x30", 63},  // its lead ends the first block
        {std::string(lead64) + "\\", 64},         // 32 pairs, then a real backslash
        {std::string(lead64) + "\x81\\", 66},
        {std::string(lead64.substr(1)) + "\\\"", 64},  // the backslash is a trail byte
        {std::string(200, 'x') + "\"", 200},
    };
    for (const auto& [text, stop] : rows) {
        EXPECT_EQ(StopOf(text), stop) << text;
        EXPECT_EQ(BytewiseStopOf(text), stop) << text;
    }
}

// The blockwise scan agrees with the byte-at-a-time one on texts of the bytes that matter,
// runs of high bytes of every length and parity across block edges included.
TEST(GbkPlainScan, BlockwiseAgreesWithBytewise) {
    const char bytes[] = {'a',    ' ',    '"',    '\\',   '\x1f', '\x3f', '\x40',
                          '\x7e', '\x7f', '\x80', '\x81', '\xa1', '\xfe', '\xff'};
    std::mt19937 random(20240316);
    for (int round = 0; round < 20000; ++round) {
        // Mostly pairs and plain bytes, so that the stop falls at varied depths.
        const std::size_t size = random() % 300;
        const unsigned spice = 1 + random() % 40;
        std::string text;
        while (text.size() < size) {
            if (random() % spice == 0) {
                text += bytes[random() % std::size(bytes)];
            } else if (random() % 2 == 0) {
                text += "\xd6\xd0";
            } else {
                text += 'x';
            }
        }
        ASSERT_EQ(StopOf(text), BytewiseStopOf(text)) << round;
    }
}

}  // namespace
