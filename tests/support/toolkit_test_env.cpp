#include "support/toolkit_test_env.h"

#include <stdlib.h>
#include <time.h>

#include <string>
#include <system_error>

#include "platform/text/charset.h"
#include "platform/ui/threads.h"
#include "platform/ui/toolkit.h"

namespace {

// A new folder under the system's temporary folder; empty when it cannot be made.
std::filesystem::path MakeTempFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                              : std::filesystem::path();
}

long NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1'000'000L;
}

// The program never joins its workers; a test must not leave one running into the next test or
// into the static destructors at exit. Fixtures that release what workers use wait themselves
// first; this catches every test that did not, and names it.
class WorkerWatch : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!WaitForWorkers()) {
            ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " ended with "
                          << RunningThreads() << " worker thread(s) still running";
        }
    }
};

// Every program that runs the toolkit links this file, so the watch is in place before its first
// test. The listener list owns the watch.
[[maybe_unused]] const bool watchInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WorkerWatch);
    return true;
}();

}  // namespace

bool WaitForWorkers(long deadlineMs) {
    const long end = NowMs() + deadlineMs;
    while (RunningThreads() > 0) {
        if (NowMs() > end) {
            return false;
        }
        Delay(5);
    }
    return true;
}

bool StartHeadlessToolkit() {
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (getenv("XDG_RUNTIME_DIR") == nullptr) {
            const std::filesystem::path runtime = MakeTempFolder("pelvane-runtime");
            if (!runtime.empty()) {
                setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            }
        }
        return InitToolkitModule();
    }();
    return started;
}

void ToolkitEnvironment::SetUp() {
    home_ = MakeTempFolder("pelvane-toolkit");
    ASSERT_FALSE(home_.empty());
    const std::filesystem::path runtime = home_ / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ASSERT_TRUE(StartHeadlessToolkit());
    ASSERT_TRUE(
        InitToolkit(LoadModuleFromMemory({}), true, {}, "", "", Utf16ToGbk(u"微软雅黑"), 13, 0, 5));
}

void ToolkitEnvironment::TearDown() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}
