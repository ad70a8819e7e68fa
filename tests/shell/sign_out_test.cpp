#include "shell/sign_out.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "files/hang_guard.h"
#include "files/temp_home.h"
#include "platform/files/program_path.h"
#include "platform/files/unique_fd.h"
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

// A line end in the path would break the script's start line: no script is written, and its wait
// and start are carried out without it.
TEST_F(SignOutTest, ALineEndInTheProgramPathRestartsWithoutAScript) {
    int restarts = 0;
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

        EXPECT_EQ(ends_, ++restarts);
        EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "started"); }));
        EXPECT_FALSE(fs::exists(folder / "Restart.bat"));
        EXPECT_TRUE(fs::exists(folder / "keep.txt"));
    }
}

TEST_F(SignOutTest, NoSessionFileStillRestarts) {
    SwitchLogin();
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder_ / "started"); }));
}

// A copy of the probe program started with "sign-out" as a process of its own, with a pipe to its
// input and one from its output. Killed if the test leaves it running.
class ProbeProcess {
public:
    explicit ProbeProcess(const fs::path& program) {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0) {
            return;
        }
        input_ = UniqueFd(input[1]);
        const UniqueFd childInput(input[0]);
        if (pipe2(output, O_CLOEXEC) != 0) {
            return;
        }
        output_ = UniqueFd(output[0]);
        const UniqueFd childOutput(output[1]);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO);
        std::string path = program.string();
        std::string mode = "sign-out";
        char* argv[] = {path.data(), mode.data(), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0) {
            pid_ = pid;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ProbeProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

    // Ends the probe at once, from any thread (a hang guard's release); SignOut then gives -1.
    void Kill() const {
        if (const pid_t pid = pid_; pid > 0) {
            kill(pid, SIGKILL);
        }
    }

    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    // Whether the probe runs and waits for the word to sign out.
    bool Ready() const {
        std::string line;
        char c = 0;
        while (pid_ > 0 && read(output_.get(), &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line == "ready";
    }

    // Signs out and gives the exit code; -1 when the probe did not exit normally.
    int SignOut() {
        const bool sent = write(input_.get(), "go\n", 3) == 3;
        const int status = Wait();
        return sent && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

    std::atomic<pid_t> pid_ = -1;
    UniqueFd input_;
    UniqueFd output_;
};

// The probe program copied into a program folder of the temporary home; it signs out in a
// process of its own, with nothing in place of the real process end.
class RestartProcessTest : public TempHomeTest {
protected:
    static constexpr int kKeptRunning = 3;

    void SetUp() override {
        TempHomeTest::SetUp();
        fs::create_directories(home() / "Documents");
    }

    fs::path Install(const fs::path& folderName, const fs::path& fileName) {
        const fs::path folder = home() / folderName;
        fs::create_directories(folder);
        fs::copy_file(SIGN_OUT_PROBE, folder / fileName, fs::copy_options::overwrite_existing);
        return folder / fileName;
    }

    // An update's way of replacing the program: a new file renamed over the old name. The new
    // version writes the path it was started by into "new-version" beside itself.
    static void Replace(const fs::path& program) {
        const fs::path update = program.parent_path() / ".update";
        std::ofstream(update)
            << "#!/bin/sh\nprintf %s \"$0\" > \"$(dirname -- \"$0\")/new-version\"\n";
        fs::permissions(update, fs::perms::owner_all);
        fs::rename(update, program);
    }

    void StoreSession() const { std::ofstream(Cookie()) << "token=1"; }
    fs::path Cookie() const { return home() / "Documents" / "cookie.dat"; }

    static std::string Read(const fs::path& path) {
        std::stringstream content;
        content << std::ifstream(path, std::ios::binary).rdbuf();
        return content.str();
    }
};

// The restart starts whatever is at the program's path now, wherever that lies.
TEST_F(RestartProcessTest, RestartsFromTheProgramsPath) {
    struct Case {
        const char8_t* folder;
        const char8_t* name;
        bool replaced;  // while it runs, as an update does
    };
    const Case cases[] = {
        {u8"app", u8"pelvane", true},
        {u8"Jörg 프로그램", u8"pelvane", false},
        {u8"Jörg 프로그램", u8"pelvane", true},
        {u8"app", u8"프로그램", false},
        // A name that really ends in the kernel's mark for a replaced file.
        {u8"app", u8"pelvane (deleted)", false},
    };
    for (const Case& c : cases) {
        const fs::path program = Install(c.folder, c.name);
        SCOPED_TRACE(program.string() + (c.replaced ? " replaced" : ""));
        const fs::path folder = program.parent_path();
        StoreSession();
        ProbeProcess probe(program);
        ASSERT_TRUE(probe.Ready());
        if (c.replaced) {
            Replace(program);
        }

        EXPECT_EQ(probe.SignOut(), 0);

        EXPECT_FALSE(fs::exists(Cookie()));
        const fs::path marker = folder / (c.replaced ? "new-version" : "restarted");
        EXPECT_TRUE(WaitFor([&] { return fs::exists(marker) && !Read(marker).empty(); }));
        EXPECT_EQ(Read(marker), program.string());
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(folder / "Restart.bat"); }));
        fs::remove_all(folder);
    }
}

// A folder named Restart.bat makes the script's write fail for anyone, root included, as a
// read-only program folder does for a user: the restart goes on without the script.
TEST_F(RestartProcessTest, RestartsWhenTheScriptCannotBeWritten) {
    const fs::path program = Install("app", "pelvane");
    const fs::path folder = program.parent_path();
    fs::create_directory(folder / "Restart.bat");
    StoreSession();
    ProbeProcess probe(program);
    ASSERT_TRUE(probe.Ready());

    EXPECT_EQ(probe.SignOut(), 0);

    EXPECT_FALSE(fs::exists(Cookie()));
    const fs::path marker = folder / "restarted";
    EXPECT_TRUE(WaitFor([&] { return fs::exists(marker) && !Read(marker).empty(); }));
    EXPECT_EQ(Read(marker), program.string());
    EXPECT_TRUE(fs::is_empty(folder / "Restart.bat"));
}

// A pipe, or a link to an endless device, named Restart.bat is replaced by the script: never
// waited on, written through or read whole, and the restart goes on.
TEST_F(RestartProcessTest, APipeOrALinkNamedLikeTheScriptNeitherHoldsNorStopsTheRestart) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path program = Install("app", "pelvane");
        const fs::path folder = program.parent_path();
        const fs::path script = folder / "Restart.bat";
        c.make(script);
        StoreSession();
        ProbeProcess probe(program);
        ASSERT_TRUE(probe.Ready());

        int status = -1;
        EndsWithoutHanging([&] { status = probe.SignOut(); }, {script}, [&] { probe.Kill(); });

        EXPECT_EQ(status, 0);
        EXPECT_FALSE(fs::exists(Cookie()));
        const fs::path marker = folder / "restarted";
        EXPECT_TRUE(WaitFor([&] { return fs::exists(marker) && !Read(marker).empty(); }));
        EXPECT_EQ(Read(marker), program.string());
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(fs::symlink_status(script)); }));
        fs::remove_all(folder);
    }
}

TEST_F(RestartProcessTest, AnExecutableThatIsGoneKeepsTheProgramRunning) {
    for (const char8_t* folderName : {u8"app", u8"Jörg 프로그램"}) {
        const fs::path program = Install(folderName, "pelvane");
        SCOPED_TRACE(program.string());
        StoreSession();
        ProbeProcess probe(program);
        ASSERT_TRUE(probe.Ready());
        fs::remove(program);

        EXPECT_EQ(probe.SignOut(), kKeptRunning);

        EXPECT_FALSE(fs::exists(Cookie()));
        EXPECT_TRUE(fs::is_empty(program.parent_path()));
        fs::remove_all(program.parent_path());
    }
}

}  // namespace
