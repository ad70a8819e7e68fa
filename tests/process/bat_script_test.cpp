/*
 * Tests RestartScriptSteps, which reads the four-line CR LF restart script, given the script's own
 * file name, as Wait, Start and Delete steps, or refuses it. Each test builds its script from
 * kRestartLines with one line swapped, so a result can be traced to that line alone.
 */
#include "platform/process/bat_script.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Kind = BatStep::Kind;

// The restart script's four lines, CR LF between them.
std::string Script(const std::array<std::string, 4>& lines) {
    // No CR LF follows the last line.
    return lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3];
}

// The echo line, trailing blank included, gives no step. The start path holds a blank, a
// semicolon, "$(x)", a single quote and a double quote, and must come through as one literal path.
const std::array<std::string, 4> kRestartLines = {"@echo off ", "@ping 127.0.0.1 -n 3 >nul",
                                                  "start \"\" \"/opt/a b;$(x)'\"/t\"",
                                                  "del Restart.bat"};

TEST(BatScript, ReadsTheRestartScriptAsItsThreeSteps) {
    const auto steps = RestartScriptSteps(Script(kRestartLines), "Restart.bat");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].kind, Kind::Wait);
    // The ping count 3 becomes a two-second wait, one less than the count, as the cases 1 to 0 and
    // 10 to 9 also show.
    EXPECT_EQ((*steps)[0].seconds, 2);
    EXPECT_EQ((*steps)[1].kind, Kind::Start);
    EXPECT_EQ((*steps)[1].path, "/opt/a b;$(x)'\"/t");
    EXPECT_EQ((*steps)[2].kind, Kind::Delete);
    EXPECT_EQ((*steps)[2].path, "Restart.bat");
}

TEST(BatScript, ReadsEachKnownLineForm) {
    struct Case {
        std::size_t line;  // the line of the restart script it stands in for
        const char* text;
        const char* scriptName;
        Kind kind;
        int seconds;
        const char* path;
    };
    // Keywords, switches and >NUL match in any case, and extra blanks around words are allowed. A
    // quoted del name is accepted when it equals scriptName.
    const Case cases[] = {
        {1, "ping 127.0.0.1 -n 1 >nul", "Restart.bat", Kind::Wait, 0, ""},
        {1, "@PING 127.0.0.1 -N 10 >NUL", "Restart.bat", Kind::Wait, 9, ""},
        {1, "  @ping  127.0.0.1  -n 2  >nul  ", "Restart.bat", Kind::Wait, 1, ""},
        {2, "START \"\" \"C:\\Tool\\Tool.exe\"", "Restart.bat", Kind::Start, 0,
         "C:\\Tool\\Tool.exe"},
        {3, "del \"old file.bat\"", "old file.bat", Kind::Delete, 0, "old file.bat"},
        {3, "@del x.bat", "x.bat", Kind::Delete, 0, "x.bat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<std::string, 4> lines = kRestartLines;
        lines[c.line] = c.text;
        const auto steps = RestartScriptSteps(Script(lines), c.scriptName);
        ASSERT_TRUE(steps);
        // The echo line gives no step, so line n of the script is step n - 1.
        const BatStep& step = (*steps)[c.line - 1];
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.seconds, c.seconds);
        EXPECT_EQ(step.path, c.path);
    }
}

TEST(BatScript, RefusesAScriptWithAnyOtherConstructInAnyLine) {
    // Each construct is refused in every one of the four positions. The list covers another ping
    // address, a missing >nul, a malformed or oversized count, chained commands, an empty or
    // unquoted start, wildcards, switches and a bare del.
    const char* const constructs[] = {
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
    for (const char* construct : constructs) {
        for (std::size_t line = 0; line < kRestartLines.size(); ++line) {
            SCOPED_TRACE(std::string(construct) + " in line " + std::to_string(line + 1));
            std::array<std::string, 4> lines = kRestartLines;
            lines[line] = construct;
            EXPECT_FALSE(RestartScriptSteps(Script(lines), "Restart.bat"));
        }
    }
    // The unchanged script is refused when its del names a file other than the script name passed
    // in.
    EXPECT_FALSE(RestartScriptSteps(Script(kRestartLines), "Other.bat"));
}

}  // namespace
