#include "shell/sign_out.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/temp_home.h"
#include "platform/files/program_path.h"
#include "platform/process/kill_process.h"
#include "shell/restart_script.h"
#include "support/poll_wait.h"

namespace fs = std::filesystem;

namespace {

TEST(RestartScript, FillsThePathThenTheWait) {
    struct Case {
        const char* path;
        int wait;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\PROGRA~1\\Tool\\Tool.exe", 2,
         "@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\nstart \"\" "
         "\"C:\\PROGRA~1\\Tool\\Tool.exe\"\r\n"
         "del Restart.bat"},
        // No short form: the full path.
        {"C:\\Program Files\\Tool\\Tool.exe", 2,
         "@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\nstart \"\" \"C:\\Program "
         "Files\\Tool\\Tool.exe\"\r\ndel Restart.bat"},
        // The wait's placeholder in the path is not the one replaced.
        {"/home/u/秒数/tool", 12,
         "@echo off \r\n@ping 127.0.0.1 -n 12 >nul\r\nstart \"\" \"/home/u/秒数/tool\"\r\n"
         "del Restart.bat"},
    };
    EXPECT_EQ(std::string(restartBatchTemplate).size(), 78u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FillRestartScript(c.path, c.wait), c.expected);
    }
    EXPECT_EQ(FillRestartScript("C:\\PROGRA~1\\Tool\\Tool.exe", 2).size(), 92u);
}

// A temporary home with a documents folder, and a program folder (blanks and shell syntax in its
// name) holding a tiny program that leaves a marker beside itself when started. The process end
// is recorded instead of happening.
class SignOutTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        folder_ = home() / "prog a;$(touch pwned)'\"";
        fs::create_directories(folder_);
        fs::create_directories(home() / "Documents");
        const fs::path program = folder_ / "tool";
        std::ofstream(program) << "#!/bin/sh\n: > \"$(dirname -- \"$0\")/started\"\n";
        fs::permissions(program, fs::perms::owner_all);
        SetProgramPathForTests(folder_.string(), "tool");
        SetProcessEnderForTests([this] {
            ++ends_;
            script_ = Read(folder_ / "Restart.bat");
        });
    }

    void TearDown() override {
        // The job deletes the script last; wait for it before the folder goes.
        WaitFor([&] { return !fs::exists(folder_ / "Restart.bat"); });
        SetProcessEnderForTests({});
        SetProgramPathForTests({}, {});
        TempHomeTest::TearDown();
    }

    static std::string Read(const fs::path& path) {
        std::stringstream content;
        content << std::ifstream(path, std::ios::binary).rdbuf();
        return content.str();
    }

    std::string Exe() const { return folder_.string() + "\\tool"; }

    fs::path folder_;
    int ends_ = 0;
    std::string script_;
};

TEST_F(SignOutTest, SwitchLoginDeletesTheSessionAndRestarts) {
    std::ofstream(home() / "Documents" / "cookie.dat") << "token=1";
    std::ofstream(folder_ / "Restart.bat") << "leftover from an earlier run, longer than the new";

    SwitchLogin();

    EXPECT_FALSE(fs::exists(home() / "Documents" / "cookie.dat"));
    EXPECT_EQ(ends_, 1);
    // Read as the process ended, while the script still waits.
    EXPECT_EQ(script_, FillRestartScript(Exe(), 2));
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder_ / "started"); }));
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(folder_ / "Restart.bat"); }));
    EXPECT_FALSE(fs::exists(folder_ / "pwned"));
    EXPECT_FALSE(fs::exists(home() / "pwned"));
}

TEST_F(SignOutTest, RestartTakesAWaitOfOneOrMore) {
    const std::pair<int, int> waits[] = {{-1, 2}, {0, 2}, {3, 3}};
    // A wait of 1 would let the script delete itself before the test reads it.
    for (const auto& [given, used] : waits) {
        SCOPED_TRACE(given);
        fs::remove(folder_ / "started");
        RestartProgram(given);
        EXPECT_EQ(script_, FillRestartScript(Exe(), used));
        EXPECT_TRUE(WaitFor([&] { return fs::exists(folder_ / "started"); }));
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(folder_ / "Restart.bat"); }));
    }
    EXPECT_EQ(ends_, 3);
}

TEST_F(SignOutTest, MissingExecutableKeepsTheProgramRunning) {
    std::ofstream(home() / "Documents" / "cookie.dat") << "token=1";
    SetProgramPathForTests(folder_.string(), "gone");

    SwitchLogin();

    EXPECT_FALSE(fs::exists(home() / "Documents" / "cookie.dat"));
    EXPECT_EQ(ends_, 0);
    EXPECT_FALSE(fs::exists(folder_ / "Restart.bat"));
}

TEST_F(SignOutTest, ALineEndInTheProgramPathCountsAsNoExecutable) {
    for (const char* end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        const fs::path folder = home() / (std::string("x") + end + "del keep.txt" + end + "y");
        fs::create_directories(folder);
        const fs::path program = folder / "tool";
        std::ofstream(program) << "#!/bin/sh\n: > \"$(dirname -- \"$0\")/started\"\n";
        fs::permissions(program, fs::perms::owner_all);
        std::ofstream(folder / "keep.txt") << "keep";
        SetProgramPathForTests(folder.string(), "tool");

        RestartProgram();

        EXPECT_EQ(ends_, 0);
        EXPECT_FALSE(fs::exists(folder / "Restart.bat"));
        EXPECT_TRUE(fs::exists(folder / "keep.txt"));
        EXPECT_FALSE(fs::exists(folder / "started"));
    }
}

TEST_F(SignOutTest, NoSessionFileStillRestarts) {
    SwitchLogin();
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder_ / "started"); }));
}

}  // namespace
