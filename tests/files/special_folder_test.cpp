#include "platform/files/special_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "../text/utf8_literal.h"
#include "hang_guard.h"
#include "temp_home.h"

namespace {

class SpecialFolderTest : public TempHomeTest {
protected:
    void WriteUserDirs(const std::string& content) {
        std::filesystem::create_directories(home() / ".config");
        std::ofstream(home() / ".config" / "user-dirs.dirs", std::ios::binary) << content;
    }
};

TEST_F(SpecialFolderTest, DefaultsToDocumentsAndCreatesIt) {
    EXPECT_EQ(GetSpecialFolder(kDocumentsFolder), home().string() + "/Documents\\");
    EXPECT_TRUE(std::filesystem::is_directory(home() / "Documents"));
    EXPECT_EQ(GetSpecialFolder(2), "");
}

TEST_F(SpecialFolderTest, FollowsTheXdgDocumentsEntry) {
    struct Case {
        std::string entry;
        std::filesystem::path native;
        std::string program;
    };
    const std::string home = this->home().string();
    const Case cases[] = {
        {Utf8(u8"XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n"), this->home() / u8"文档", home + "/文档\\"},
        {"  XDG_DOCUMENTS_DIR=\"" + home + "/abs/Docs/\"\r\n", this->home() / "abs/Docs",
         home + "/abs/Docs\\"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", this->home() / "My \"Docs\"",
         home + "/My \"Docs\"\\"},
        // Commented out, relative or malformed entries fall back to ~/Documents.
        {"# XDG_DOCUMENTS_DIR=\"$HOME/x\"\nXDG_DOCUMENTS_DIR=\"rel\"\nXDG_DOCUMENTS_DIR=$HOME/y\n",
         this->home() / "Documents", home + "/Documents\\"},
    };
    for (const Case& c : cases) {
        WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + c.entry);
        EXPECT_EQ(GetSpecialFolder(kDocumentsFolder), c.program) << c.entry;
        EXPECT_TRUE(std::filesystem::is_directory(c.native)) << c.entry;
    }
}

TEST_F(SpecialFolderTest, ReadsUserDirsFromXdgConfigHome) {
    const std::filesystem::path config = home() / "elsewhere";
    std::filesystem::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    SetVariable("XDG_CONFIG_HOME", config.string());
    EXPECT_EQ(GetSpecialFolder(kDocumentsFolder), home().string() + "/Papers\\");
}

TEST_F(SpecialFolderTest, OnlyARegularUserDirsFileOfAtMostOneMebibyteIsRead) {
    const std::filesystem::path dirs = home() / ".config" / "user-dirs.dirs";
    const std::string entry = "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    const std::string padding(1024 * 1024 - entry.size(), '#');
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string folder;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(dirs.c_str(), 0644), 0); }, "Documents"},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", dirs); },
         "Documents"},
        {"one byte over a mebibyte", [&] { WriteUserDirs(entry + padding + "#"); }, "Documents"},
        {"a mebibyte", [&] { WriteUserDirs(entry + padding); }, "Papers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(dirs.parent_path());
        std::filesystem::remove(dirs);
        c.make();
        std::string folder;
        EndsWithoutHanging([&] { folder = GetSpecialFolder(kDocumentsFolder); }, {dirs});
        EXPECT_EQ(folder, home().string() + "/" + c.folder + "\\");
    }
}

}  // namespace
