#include "support/toolkit_test_env.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/text/charset.h"
#include "platform/ui/toolkit.h"

namespace {

// A new folder under the system's temporary folder; empty when it cannot be made.
std::filesystem::path MakeTempFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                              : std::filesystem::path();
}

}  // namespace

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
