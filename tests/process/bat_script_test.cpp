#include "platform/process/bat_script.h"

#include <gtest/gtest.h>

namespace {

using Kind = BatStep::Kind;

TEST(BatScript, TranslatesTheRestartScript) {
    const BatTranslation translation = TranslateBatScript(
        "@echo off \r\n@ping 127.0.0.1 -n 3 >nul\r\nstart \"\" \"/opt/a b;$(x)'\"/t\"\r\ndel "
        "Restart.bat");
    ASSERT_EQ(translation.steps.size(), 3u);
    EXPECT_TRUE(translation.skipped.empty());
    EXPECT_EQ(translation.steps[0].kind, Kind::Wait);
    EXPECT_EQ(translation.steps[0].seconds, 2);
    EXPECT_EQ(translation.steps[1].kind, Kind::Start);
    EXPECT_EQ(translation.steps[1].path, "/opt/a b;$(x)'\"/t");
    EXPECT_EQ(translation.steps[2].kind, Kind::Delete);
    EXPECT_EQ(translation.steps[2].path, "Restart.bat");
}

TEST(BatScript, ReadsEachKnownLineForm) {
    struct Case {
        const char* line;
        Kind kind;
        int seconds;
        const char* path;
    };
    const Case cases[] = {
        {"ping 127.0.0.1 -n 1 >nul", Kind::Wait, 0, ""},
        {"@PING 127.0.0.1 -N 10 >NUL", Kind::Wait, 9, ""},
        {"  @ping  127.0.0.1  -n 2  >nul  ", Kind::Wait, 1, ""},
        {"START \"\" \"C:\\Tool\\Tool.exe\"", Kind::Start, 0, "C:\\Tool\\Tool.exe"},
        {"del \"old file.bat\"", Kind::Delete, 0, "old file.bat"},
        {"@del x.bat", Kind::Delete, 0, "x.bat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const BatTranslation translation = TranslateBatScript(c.line);
        ASSERT_EQ(translation.steps.size(), 1u);
        EXPECT_EQ(translation.steps[0].kind, c.kind);
        EXPECT_EQ(translation.steps[0].seconds, c.seconds);
        EXPECT_EQ(translation.steps[0].path, c.path);
    }
}

TEST(BatScript, LeavesOutEveryOtherConstruct) {
    const char* const lines[] = {
        "echo on",
        "echo pwned > pwned.txt",
        "rd /s /q C:\\",
        "ping 10.0.0.1 -n 2 >nul",
        "ping 127.0.0.1 -n 2",
        "ping 127.0.0.1 -n 2x >nul",
        "ping 127.0.0.1 -n 99999999 >nul",
        "start notepad",
        "start \"\" \"tool\" & del keep.txt",
        "start \"\" \"\"",
        "del *.txt",
        "del /q keep.txt",
        "del",
        "call other.bat",
        "rm -rf /",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const BatTranslation translation = TranslateBatScript(line);
        EXPECT_TRUE(translation.steps.empty());
        ASSERT_EQ(translation.skipped.size(), 1u);
        EXPECT_EQ(translation.skipped[0], line);
    }
}

}  // namespace
