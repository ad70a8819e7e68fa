/*
 * Tests RunCommand on a quoted path to a Restart.bat. A script of exactly the restart shape is
 * carried out as its steps: it starts the named program and deletes itself. Any other script, a
 * non-regular or oversized file, or input that is no batch file is refused and nothing runs. Each
 * test gets a fresh temporary folder and a shell program that writes a "started" marker beside
 * itself. AnyPwned looks for the file that a shell-interpreted path would create.
 */
#include "platform/process/run_command.h"

#include "files/hang_guard.h"
#include "support/poll_wait.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A temporary folder holding a tiny program that leaves a marker beside itself when started.
class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelvane-run-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing in TearDown.
        fs::remove_all(root_, ignored);
    }

    // The program's folder name carries blanks, quotes and shell syntax.
    fs::path MakeProgram(const std::string& folderName = "a b;$(touch pwned)'\"") {
        const fs::path folder = root_ / folderName;
        fs::create_directories(folder);
        const fs::path program = folder / "tool";
        // The program finds its own folder through $0, so the marker lands beside it whatever the
        // working directory is.
        std::ofstream(program) << "#!/bin/sh\n: > \"$(dirname -- \"$0\")/started\"\n";
        // Makes the program executable, so a Start step can run it.
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    bool AnyPwned() const {
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (entry.path().filename() == "pwned") {
                return true;
            }
        }
        // Also checks the current folder, where a command run by a shell would create the file.
        return fs::exists(fs::current_path() / "pwned");
    }

    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST_F(RunCommandTest, RestartScriptStartsTheProgramLiterallyAndDeletesItself) {
    const fs::path program = MakeProgram();
    const fs::path folder = program.parent_path();
    // A ping count of 2 gives a one-second wait before the start step.
    Write(folder / "Restart.bat", "@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\nstart \"\" \"" +
                                      program.string() + "\"\r\ndel Restart.bat");

    // The program path form the caller uses: the folder, a backslash, the name, in quotes.
    ASSERT_TRUE(RunCommand("\"" + folder.string() + "\\Restart.bat\"", false, kWindowHidden));

    // The marker and the script's deletion are polled for with WaitFor rather than checked once.
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "started"); }));
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(folder / "Restart.bat"); }));
    EXPECT_FALSE(AnyPwned());
}

TEST_F(RunCommandTest, RunsNothingOfAScriptOfAnotherShape) {
    const fs::path program = MakeProgram("plain");
    const fs::path folder = program.parent_path();
    const std::string start = "start \"\" \"" + program.string() + "\"";
    // The restart script's shape with one thing changed, and what a program folder named
    // "x\ndel keep.txt\n" makes of the start line.
    const std::string scripts[] = {
        "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\n" + start + "\r\ndel keep.txt",
        "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\n" + start +
            "\r\ndel gone.txt\r\ndel Restart.bat",
        "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\ndel gone.txt\r\n" + start +
            "\r\ndel Restart.bat",
        "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\necho pwned > pwned\r\n" + start +
            "\r\ndel Restart.bat",
        "@ping 127.0.0.1 -n 1 >nul\r\n" + start + "\r\ndel Restart.bat",
        "@echo off \r\n" + start + "\r\ndel Restart.bat",
        "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\nstart \"\" \"" + folder.string() +
            "/x\ndel gone.txt\n/tool\"\r\ndel Restart.bat",
        "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\nstart \"\" \"" + folder.string() + "/x\"\r\n" +
            start + "\r\ndel Restart.bat",
        "@echo off\r\necho pwned > pwned\r\ndel *.txt\r\nstart \"\" \"x\" & del keep.txt\r\n"
        "del /q keep.txt\r\nstart \"\" \"tool\" & touch pwned\"\r\ndel gone.txt\r\n",
    };
    // keep.txt and gone.txt are rewritten before each run, so a delete from one script cannot hide
    // behind an earlier one. No file may be removed, not even Restart.bat.
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        Write(folder / "keep.txt", "keep");
        Write(folder / "gone.txt", "gone");
        Write(folder / "Restart.bat", script);

        EXPECT_FALSE(RunCommand("\"" + (folder / "Restart.bat").string() + "\"", true));

        EXPECT_TRUE(fs::exists(folder / "keep.txt"));
        EXPECT_TRUE(fs::exists(folder / "gone.txt"));
        EXPECT_TRUE(fs::exists(folder / "Restart.bat"));
        EXPECT_FALSE(fs::exists(folder / "started"));
        EXPECT_FALSE(AnyPwned());
    }
}

// Only a regular file under the limit is read as a script: a pipe is not waited on, an endless
// device or a longer file is not read whole, and nothing of them runs.
TEST_F(RunCommandTest, ReadsOnlyARegularScriptUnderTheLimit) {
    const fs::path program = MakeProgram("plain");
    const fs::path folder = program.parent_path();
    const fs::path script = folder / "Restart.bat";
    const std::string restart = "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\nstart \"\" \"" +
                                program.string() + "\"\r\ndel Restart.bat";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each case puts something that is no regular file under the limit at the script's path. A
    // pipe with no writer would block an open for reading.
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(script.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", script); }},
        // The script's shape after a mebibyte of blank lines.
        {"a longer file", [&] { Write(script, std::string(1024 * 1024, '\n') + restart); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(script);
        c.make();

        bool ran = true;
        // ran starts as true, so a call that never returns also counts as a failure.
        EndsWithoutHanging([&] { ran = RunCommand("\"" + script.string() + "\"", true); },
                           {script});

        EXPECT_FALSE(ran);
        // symlink_status checks the link itself rather than /dev/zero, so the entry must still be
        // present after the call.
        EXPECT_TRUE(fs::exists(fs::symlink_status(script)));
        EXPECT_FALSE(fs::exists(folder / "started"));
    }
}

// A missing .bat, a program path that is no batch file and an empty command are all refused, and
// the program never starts.
TEST_F(RunCommandTest, RefusesWhatIsNoBatchFile) {
    const fs::path program = MakeProgram("plain");
    EXPECT_FALSE(RunCommand("\"" + (root() / "missing.bat").string() + "\""));
    EXPECT_FALSE(RunCommand(program.string(), true));
    EXPECT_FALSE(RunCommand(""));
    EXPECT_FALSE(fs::exists(program.parent_path() / "started"));
}

}  // namespace
