#include "platform/text/gbk_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Workers are never joined, so one may still convert text while the process runs its exit
// handlers and static destructors: the table must outlive all of them. A handler registered
// before the table exists runs after anything the table registers for itself.
TEST(GbkTableDeathTest, OutlivesEverythingThatRunsAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no table yet
    EXPECT_EXIT(
        {
            std::atexit([] { std::_Exit(GbkCodes()[0x4E2D] == 0xD6D0 ? 0 : 1); });  // 中
            ASSERT_EQ(GbkCodes()[0x4E2D], 0xD6D0);
            std::exit(2);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
