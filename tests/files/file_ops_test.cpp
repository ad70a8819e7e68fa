/*
 * Tests the file helpers through program paths of the form "D:\...", which map into the temporary
 * home. The tests cover creating folders, writing and reading files, checking whether paths exist,
 * deleting files, reporting failures, and the owner-only write mode.
 */
#include "platform/files/file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_home.h"

namespace {

class FileOpsTest : public TempHomeTest {
protected:
    // Gives the permission and special bits of a path. If stat fails, the test is failed and the
    // zeroed struct yields 0.
    int ModeOf(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return static_cast<int>(info.st_mode & 07777);
    }
};

TEST_F(FileOpsTest, WritesReadsAndDeletesThroughProgramPaths) {
    // A trailing backslash is accepted and every missing level is created, as the native check
    // below shows.
    ASSERT_TRUE(CreateDirectoryPath("D:\\Pv\\单条\\R\\7\\"));
    EXPECT_TRUE(IsExistingDirectory("D:\\Pv\\单条\\R\\7"));
    EXPECT_TRUE(std::filesystem::is_directory(home() / "Pv" / u8"单条" / "R" / "7"));

    const std::string file = "D:\\Pv\\单条\\R\\7\\name.txt";
    const Bytes title = BytesOf("新款\t女鞋");
    ASSERT_TRUE(WriteFileBytes(file, title));
    EXPECT_EQ(ReadFileBytes(file), title);
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_FALSE(IsExistingDirectory(file));
    // FileExists is false for a folder.
    EXPECT_FALSE(FileExists("D:\\Pv\\单条"));

    // Overwriting truncates; an empty block leaves a file of 0 bytes.
    ASSERT_TRUE(WriteFileBytes(file, Bytes{}));
    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_TRUE(ReadFileBytes(file).empty());

    EXPECT_TRUE(DeleteFileByName(file));
    EXPECT_FALSE(FileExists(file));
    // Deleting a file that is already gone fails, and reading it gives an empty block, just as an
    // empty file does.
    EXPECT_FALSE(DeleteFileByName(file));
    EXPECT_TRUE(ReadFileBytes(file).empty());
}

TEST_F(FileOpsTest, ReportsFailures) {
    // A write does not create missing parent folders. The drive root is a folder, and a plain file
    // cannot become the parent of a new folder.
    EXPECT_FALSE(WriteFileBytes("D:\\missing\\folder\\x.jpg", BytesOf("x")));
    EXPECT_FALSE(WriteFileBytes("D:\\", BytesOf("x")));
    EXPECT_TRUE(ReadFileBytes("D:\\").empty());
    ASSERT_TRUE(WriteFileBytes("D:\\plain", BytesOf("x")));
    EXPECT_FALSE(CreateDirectoryPath("D:\\plain\\sub"));
}

TEST_F(FileOpsTest, OwnerOnlyFilesHaveMode0600EvenWhenTheyExisted) {
    const std::string file = "D:\\secret";
    ASSERT_TRUE(WriteFileBytes(file, BytesOf("old")));
    // Widening the mode to 0644 first makes the owner-only write narrow an existing file's mode,
    // not only set it on a new file.
    chmod((home() / "secret").c_str(), 0644);
    ASSERT_TRUE(WriteFileBytes(file, BytesOf("new"), FileAccess::OwnerOnly));
    EXPECT_EQ(ModeOf(home() / "secret"), 0600);
    EXPECT_EQ(ReadFileBytes(file), BytesOf("new"));

    ASSERT_TRUE(WriteFileBytes("D:\\fresh", BytesOf("x"), FileAccess::OwnerOnly));
    EXPECT_EQ(ModeOf(home() / "fresh"), 0600);
}

}  // namespace
