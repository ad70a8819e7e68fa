/*
 * Tests the program path functions. Directory and file name, joined with a backslash, must name
 * the running test binary. GetShortPath returns its input unchanged, and SetProgramPathForTests
 * overrides both parts until it is reset with empty values.
 */
#include "platform/files/program_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/native_path.h"

namespace {

TEST(ProgramPath, NamesTheRunningExecutable) {
    const std::string exe = GetProgramDirectory() + "\\" + GetProgramFileName();
    // NativePath turns the joined program path back into a native path, to compare with the target
    // of /proc/self/exe.
    EXPECT_EQ(std::filesystem::path(NativePath(exe)),
              std::filesystem::read_symlink("/proc/self/exe"));
    EXPECT_EQ(GetProgramFileName(), "tests_files");
    EXPECT_NE(GetProgramDirectory().back(), '/');
}

TEST(ProgramPath, ShortPathIsThePathItself) {
    EXPECT_EQ(GetShortPath("C:\\Program Files\\Tool\\Tool.exe"),
              "C:\\Program Files\\Tool\\Tool.exe");
}

TEST(ProgramPath, SeamStandsInForTheExecutable) {
    SetProgramPathForTests("/tmp/x y", "tool");
    EXPECT_EQ(GetProgramDirectory(), "/tmp/x y");
    EXPECT_EQ(GetProgramFileName(), "tool");
    // Empty values bring back the real executable.
    SetProgramPathForTests({}, {});
    EXPECT_EQ(GetProgramFileName(), "tests_files");
}

}  // namespace
