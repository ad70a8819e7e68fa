#include "platform/files/native_path.h"

#include <gtest/gtest.h>

#include "../text/utf8_literal.h"
#include "temp_home.h"

namespace {

class NativePathTest : public TempHomeTest {};

TEST_F(NativePathTest, MapsProgramPathsIntoTheHomeFolder) {
    const std::string home = this->home().string();
    struct Case {
        std::string program, native;
    };
    const Case cases[] = {
        {"D:\\Pv", home + "/Pv"},
        {"d:\\Pv\\单条\\R\\7\\7_1.jpg", home + Utf8(u8"/Pv/单条/R/7/7_1.jpg")},
        {"D:\\Pv\\全部\\R\\\\name.txt", home + Utf8(u8"/Pv/全部/R//name.txt")},
        {"C:", home},
        {"E:docs", home + "/docs"},
        // 運 is DF 5C in GBK: its trail byte is no separator.
        {"D:\\運\\x", home + Utf8(u8"/運/x")},
        {"/media/u/export", "/media/u/export"},
        {"/media/u/导出\\单条\\R", Utf8(u8"/media/u/导出/单条/R")},
        {"\\单条\\R", Utf8(u8"/单条/R")},
        // "~" alone or before a separator is the home folder, as a drive is; "~name" is a name.
        {"~", home},
        {"~/Pv7", home + "/Pv7"},
        {"~\\Pv\\单条", home + Utf8(u8"/Pv/单条")},
        {"~Pv", "~Pv"},
        {"Pv/~/x", "Pv/~/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativePath(c.program), c.native) << c.program;
    }
}

}  // namespace
