/*
 * Tests KillProcess, which ends the process at once with code 0, and SetProcessEnderForTests,
 * which replaces that end with a callable.
 */
#include "platform/process/kill_process.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The child's empty stderr ("^$") shows that neither the atexit handler nor the line after
// KillProcess ran. The file's content shows that the unflushed fputs buffer was still written out.
TEST(KillProcess, EndsAtOnceWithCodeZeroAfterFlushingStdio) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelvane-kill-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string file = pattern + "/buffered.txt";
    // The default (fast) style forks here, so the child writes to the same folder.
    EXPECT_EXIT(
        {
            std::FILE* out = std::fopen(file.c_str(), "w");
            std::fputs("buffered", out);
            std::atexit([] { std::fputs("exit handler ran", stderr); });
            KillProcess();
            std::fputs("returned", stderr);
        },
        ::testing::ExitedWithCode(0), "^$");
    std::stringstream content;
    content << std::ifstream(file).rdbuf();
    EXPECT_EQ(content.str(), "buffered");
    std::filesystem::remove_all(pattern);
}

TEST(KillProcess, SeamReplacesTheEnd) {
    int ended = 0;
    SetProcessEnderForTests([&] { ++ended; });
    KillProcess();
    // Passing {} restores the real end for the tests that follow.
    SetProcessEnderForTests({});
    EXPECT_EQ(ended, 1);
}

}  // namespace
