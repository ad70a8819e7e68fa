#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/text/charset.h"
#include "platform/ui/toolkit.h"

// Under LeakSanitizer: fontconfig, loaded by Qt, keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

// A temporary home and runtime folder, then the toolkit, once for the test program.
class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "media-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        const std::filesystem::path runtime = home_ / "runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ASSERT_TRUE(InitToolkitModule());
        ASSERT_TRUE(InitToolkit(LoadModuleFromMemory({}), true, {}, "", "", Utf16ToGbk(u"微软雅黑"),
                                13, 0, 5));
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

private:
    std::filesystem::path home_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace
