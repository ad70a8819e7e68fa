/*
 * Tests ReadIniValue and WriteIniValue on INI files in the temporary home. It checks the exact
 * bytes written, case-insensitive lookup, quote stripping and edits that keep other content. It
 * also checks that non-regular, oversized and read-only files are refused. Content and Put read
 * and write the native file byte for byte, bypassing the code under test so its output can be
 * checked directly.
 */
#include "platform/files/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "hang_guard.h"
#include "temp_home.h"

namespace {

class IniFileTest : public TempHomeTest {
protected:
    // The program path of a file in the temporary home, and its native twin.
    std::string ProgramPath(const std::string& name) { return "D:\\" + name; }

    // Reads the whole native file as raw bytes, so line ends and stored value bytes are compared
    // exactly.
    std::string Content(const std::filesystem::path& native) {
        std::ifstream in(native, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // The temporary stream writes these exact bytes and closes at the end of the statement.
    void Put(const std::filesystem::path& native, const std::string& content) {
        std::ofstream(native, std::ios::binary) << content;
    }
};

TEST_F(IniFileTest, FreshFileHoldsExactlyTheSectionAndTheKey) {
    ASSERT_TRUE(WriteIniValue(ProgramPath("zy配置.ini"), "pd2", "pd2", "真"));
    // The stored value is the two-byte literal, not the UTF-8 source text, and each line ends in
    // CRLF. Reading gives back the source text.
    EXPECT_EQ(Content(home() / u8"zy配置.ini"), "[pd2]\r\npd2=\xD5\xE6\r\n");
    EXPECT_EQ(ReadIniValue(ProgramPath("zy配置.ini"), "pd2", "pd2"), "真");

    // A second write replaces the one key line instead of adding another.
    ASSERT_TRUE(WriteIniValue(ProgramPath("zy配置.ini"), "pd2", "pd2", "假"));
    EXPECT_EQ(Content(home() / u8"zy配置.ini"), "[pd2]\r\npd2=\xBC\xD9\r\n");
    // Replaced whole: no temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(IniFileTest, ReadsNamesWithoutCaseAndToleratesLfAndSpaces) {
    // Uses LF line ends, a comment, a padded section name and spaces around the key and value. The
    // earlier [Other] section also holds a pd2 key that must not match.
    Put(home() / "a.ini", "; note\n[Other]\npd2=other\n[ PD2 ]\n  Pd2 =  假 \nx=1\n");
    EXPECT_EQ(ReadIniValue(ProgramPath("a.ini"), "pd2", "pd2"), "假");
    EXPECT_EQ(ReadIniValue(ProgramPath("a.ini"), "other", "PD2"), "other");
    EXPECT_EQ(ReadIniValue(ProgramPath("a.ini"), "pd2", "missing"), "");
    EXPECT_EQ(ReadIniValue(ProgramPath("a.ini"), "missing", "pd2"), "");
    // A missing key, section or file gives the same empty string as an empty value.
    EXPECT_EQ(ReadIniValue(ProgramPath("none.ini"), "pd2", "pd2"), "");
}

TEST_F(IniFileTest, ReadDropsOnePairOfDoubleQuotesAroundTheValue) {
    struct Case {
        const char* line;
        const char* value;
    };
    // Spaces around the value are trimmed before the quote check, spaces inside a quoted value are
    // kept, and only the outermost pair goes.
    const Case cases[] = {
        {"pd2=\"真\"", "真"},
        {"pd2 =  \"真\"  ", "真"},
        {"pd2=\" 真 \"", " 真 "},
        {"pd2=\"\"真\"\"", "\"真\""},
        {"pd2=\"\"", ""},
        {"pd2=\"a\"b\"", "a\"b"},
        // Only a matching pair goes.
        {"pd2=\"", "\""},
        {"pd2=\"真", "\"真"},
        {"pd2=真\"", "真\""},
        {"pd2=真", "真"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case replaces q.ini whole with one section and one line.
        Put(home() / "q.ini", std::string("[pd2]\r\n") + c.line + "\r\n");
        EXPECT_EQ(ReadIniValue(ProgramPath("q.ini"), "pd2", "pd2"), c.value);
    }
}

TEST_F(IniFileTest, WriteKeepsOtherSectionsAndKeys) {
    struct Case {
        std::string before, section, key, value, after;
    };
    // The section header keeps its case from the file, while the key is written as given. LF input
    // comes back with CRLF on every line.
    const Case cases[] = {
        // The key's line is replaced where it stands.
        {"[PD2]\r\nPd2=假\r\nkeep=1\r\n[x]\r\npd2=2\r\n", "pd2", "pd2", "真",
         "[PD2]\r\npd2=真\r\nkeep=1\r\n[x]\r\npd2=2\r\n"},
        // A missing key goes after the section's last line, before blank lines.
        {"[pd2]\nkeep=1\n\n[x]\ny=2\n", "PD2", "pd2", "真",
         "[pd2]\r\nkeep=1\r\npd2=真\r\n\r\n[x]\r\ny=2\r\n"},
        // A missing section is appended.
        {"[x]\r\ny=2\r\n", "pd2", "pd2", "假", "[x]\r\ny=2\r\n[pd2]\r\npd2=假\r\n"},
        {"[x]\r\ny=2", "pd2", "pd2", "假", "[x]\r\ny=2\r\n[pd2]\r\npd2=假\r\n"},
        // Case folds ASCII letters only: \x81\x41 and \x81\x61 are two different characters.
        {"[\x81\x41]\r\nk=1\r\n", "\x81\x61", "k", "2",
         "[\x81\x41]\r\nk=1\r\n[\x81\x61]\r\nk=2\r\n"},
    };
    for (const Case& c : cases) {
        Put(home() / "b.ini", c.before);
        // The read after each write checks that the value round-trips through the edited file.
        ASSERT_TRUE(WriteIniValue(ProgramPath("b.ini"), c.section, c.key, c.value));
        EXPECT_EQ(Content(home() / "b.ini"), c.after) << c.before;
        EXPECT_EQ(ReadIniValue(ProgramPath("b.ini"), c.section, c.key), c.value) << c.before;
    }
}

TEST_F(IniFileTest, OnlyARegularFileOfAtMostOneMebibyteIsReadOrRewritten) {
    const std::filesystem::path file = home() / "c.ini";
    const std::string value = "[pd2]\r\npd2=\xD5\xE6\r\n";
    // The padding makes value plus padding exactly 1024 * 1024 bytes, so the extra ';' in one case
    // is one byte over.
    const std::string padding(1024 * 1024 - value.size(), ';');
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string read;  // what the read gives; empty: the file reads as absent
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, ""},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         ""},
        {"a folder", [&] { std::filesystem::create_directory(file); }, ""},
        {"one byte over a mebibyte", [&] { Put(file, value + padding + ";"); }, ""},
        {"a mebibyte", [&] { Put(file, value + padding); }, "真"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        c.make();
        // symlink_status records a link as a link rather than as the type of the device it points
        // to.
        const std::filesystem::file_status before = std::filesystem::symlink_status(file);
        // Only a regular file's prior bytes are read here: reading a pipe could block, and the
        // device never ends.
        const std::string content = std::filesystem::is_regular_file(before) ? Content(file) : "";

        std::string read = "unread";
        bool written = false;
        // The file is passed as a pipe, so a read or write stuck opening it is released.
        EndsWithoutHanging(
            [&] {
                read = ReadIniValue(ProgramPath("c.ini"), "pd2", "pd2");
                written = WriteIniValue(ProgramPath("c.ini"), "pd2", "pd2", "假");
            },
            {file});

        EXPECT_EQ(read, c.read);
        // What cannot be read is not replaced by a file holding only the one key.
        EXPECT_EQ(written, !c.read.empty());
        // For a refused file, the entry's type, and a regular file's bytes, must be unchanged.
        if (!written) {
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), before.type());
            if (std::filesystem::is_regular_file(before)) {
                EXPECT_EQ(Content(file), content);
            }
        }
    }
}

TEST_F(IniFileTest, AReadOnlyFileStaysAsItWasAndTheWriteFails) {
    const std::filesystem::path file = home() / u8"zy配置.ini";
    // Each mode lacks owner write. The checks after the failed write show that neither the bytes
    // nor the mode changed.
    for (const mode_t mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove(file);
        Put(file, "[pd2]\r\npd2=\xD5\xE6\r\n");
        ASSERT_EQ(chmod(file.c_str(), mode), 0);

        EXPECT_FALSE(WriteIniValue(ProgramPath("zy配置.ini"), "pd2", "pd2", "假"));
        EXPECT_EQ(Content(file), "[pd2]\r\npd2=\xD5\xE6\r\n");
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    // A file the user may write is written, and keeps its mode.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    EXPECT_TRUE(WriteIniValue(ProgramPath("zy配置.ini"), "pd2", "pd2", "假"));
    EXPECT_EQ(Content(file), "[pd2]\r\npd2=\xBC\xD9\r\n");
}

TEST_F(IniFileTest, FailedWriteLeavesNothingBehind) {
    // The write does not create the missing folders, and no folder is left behind.
    EXPECT_FALSE(WriteIniValue("D:\\no\\such\\folder\\c.ini", "pd2", "pd2", "真"));
    EXPECT_FALSE(std::filesystem::exists(home() / "no"));
}

}  // namespace
