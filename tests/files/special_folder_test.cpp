/*
 * Tests GetSpecialFolder for the documents folder. The result is a program path ending in a
 * backslash, taken from XDG_DOCUMENTS_DIR in user-dirs.dirs under XDG_CONFIG_HOME, and the folder
 * is created. A missing, malformed, non-regular or oversized entry or file falls back to
 * ~/Documents. A private data folder is used when GBK cannot name the documents folder or it
 * cannot be made.
 */
#include "platform/files/special_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "../text/utf8_literal.h"
#include "hang_guard.h"
#include "platform/files/native_path.h"
#include "temp_home.h"

namespace {

class SpecialFolderTest : public TempHomeTest {
protected:
    // Writes the file under the config home that TempHomeTest sets, creating .config, which a
    // fresh home lacks.
    void WriteUserDirs(const std::string& content) {
        std::filesystem::create_directories(home() / ".config");
        std::ofstream(home() / ".config" / "user-dirs.dirs", std::ios::binary) << content;
    }
};

TEST_F(SpecialFolderTest, DefaultsToDocumentsAndCreatesIt) {
    // The result is the native home path, "/Documents" and a trailing backslash.
    EXPECT_EQ(GetSpecialFolder(kDocumentsFolder), home().string() + "/Documents\\");
    EXPECT_TRUE(std::filesystem::is_directory(home() / "Documents"));
    // Id 2 is not served and gives an empty string.
    EXPECT_EQ(GetSpecialFolder(2), "");
}

TEST_F(SpecialFolderTest, FollowsTheXdgDocumentsEntry) {
    struct Case {
        std::string entry;
        std::filesystem::path native;
        std::string program;
    };
    const std::string home = this->home().string();
    // The cases cover $HOME expansion, an absolute path whose trailing slash is dropped, leading
    // spaces and CRLF, and backslash-escaped quotes.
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
        // A desktop entry comes first, so the documents entry must be found among other entries.
        WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + c.entry);
        EXPECT_EQ(GetSpecialFolder(kDocumentsFolder), c.program) << c.entry;
        EXPECT_TRUE(std::filesystem::is_directory(c.native)) << c.entry;
    }
}

TEST_F(SpecialFolderTest, ReadsUserDirsFromXdgConfigHome) {
    const std::filesystem::path config = home() / "elsewhere";
    std::filesystem::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    // No file exists under the default .config in this test, so the entry can only be found
    // through the changed variable.
    SetVariable("XDG_CONFIG_HOME", config.string());
    EXPECT_EQ(GetSpecialFolder(kDocumentsFolder), home().string() + "/Papers\\");
}

TEST_F(SpecialFolderTest, OnlyARegularUserDirsFileOfAtMostOneMebibyteIsRead) {
    const std::filesystem::path dirs = home() / ".config" / "user-dirs.dirs";
    const std::string entry = "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    // Entry plus padding is exactly one mebibyte; the extra '#' makes it one byte over.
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
        // The guard releases a read stuck on the pipe, so the case can fail instead of hanging.
        EndsWithoutHanging([&] { folder = GetSpecialFolder(kDocumentsFolder); }, {dirs});
        EXPECT_EQ(folder, home().string() + "/" + c.folder + "\\");
    }
}

// Where GBK cannot hold the documents folder's path, no program path would reach it, and where it
// cannot be made, nothing can be kept there: the files kept there go to a folder the program can
// name and make, never to one of another name.
TEST_F(SpecialFolderTest, AFolderGbkCannotNameOrMakeIsNamedBelowHomeOrReplacedByTheDataFolder) {
    // A home whose name contains a letter that GBK, per the test name, cannot hold.
    const std::filesystem::path unnamedHome = home() / u8"Søren";
    struct Case {
        const char* name;
        std::filesystem::path homeFolder, dataHome;
        std::string entry;
        std::filesystem::path native;  // the folder the program reaches
        std::string program;           // relative to the home folder when it starts with "D:"
        bool privateFolder;
    };
    const std::string home = this->home().string();
    // A plain file named notes, so a documents folder below it cannot be created.
    std::ofstream(this->home() / "notes") << "a file where a folder is named";
    // A Korean name or an uncreatable folder leads to the private data folder. An unnamable home
    // keeps Documents but names it relative to the home as "D:". An unnamable data home outside
    // the home is replaced by .local/share under the home.
    const Case cases[] = {
        {"documents in Korean", this->home(), this->home() / ".local/share",
         Utf8(u8"XDG_DOCUMENTS_DIR=\"$HOME/문서\"\n"), this->home() / ".local/share/pelvane",
         home + "/.local/share/pelvane\\", true},
        {"a home GBK cannot hold", unnamedHome, unnamedHome / ".local/share", "",
         unnamedHome / "Documents", "D:\\Documents\\", false},
        {"both", unnamedHome, unnamedHome / ".local/share",
         Utf8(u8"XDG_DOCUMENTS_DIR=\"$HOME/문서\"\n"), unnamedHome / ".local/share/pelvane",
         "D:\\.local\\share\\pelvane\\", true},
        {"documents that cannot be made", this->home(), this->home() / ".local/share",
         "XDG_DOCUMENTS_DIR=\"$HOME/notes/Documents\"\n", this->home() / ".local/share/pelvane",
         home + "/.local/share/pelvane\\", true},
        {"a data folder GBK cannot hold outside the home", this->home(),
         this->home() / u8"data-Søren", Utf8(u8"XDG_DOCUMENTS_DIR=\"$HOME/相册🌸\"\n"),
         this->home() / ".local/share/pelvane", "D:\\.local\\share\\pelvane\\", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the data folder and odd home left by the previous case.
        std::filesystem::remove_all(this->home() / ".local");
        std::filesystem::remove_all(unnamedHome);
        std::filesystem::create_directories(c.homeFolder);
        SetVariable("HOME", c.homeFolder.string());
        SetVariable("XDG_DATA_HOME", c.dataHome.string());
        WriteUserDirs(c.entry);

        const std::string folder = GetSpecialFolder(kDocumentsFolder);

        EXPECT_EQ(folder, c.program);
        // NativePath of the returned name must reach the expected folder, showing that "D:" maps
        // to this case's HOME.
        EXPECT_EQ(NativePath(folder), c.native.string() + "/");
        EXPECT_TRUE(std::filesystem::is_directory(c.native));
        if (c.privateFolder) {
            // The data folder is created with permissions for the owner only.
            EXPECT_EQ(std::filesystem::status(c.native).permissions(),
                      std::filesystem::perms::owner_all);
        }
        // No name under the temporary home may contain '?', so no folder was made under a name
        // that lost characters.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(this->home())) {
            EXPECT_EQ(entry.path().string().find('?'), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
