/*
 * Tests ProtectForUser and UnprotectForUser, which seal bytes under a 32-byte key kept in
 * pelvane/key below XDG_DATA_HOME. It covers round trips and the rejection of altered, short,
 * unsealed or foreign input. A key of the wrong size is replaced when sealing but not when
 * unsealing. A key path that is not a regular file is refused, and threads sealing at once share
 * one key.
 */
#include "platform/files/user_protection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "hang_guard.h"
#include "temp_home.h"

namespace {

class UserProtectionTest : public TempHomeTest {
protected:
    // The key path under the data home that TempHomeTest sets.
    std::filesystem::path KeyFile() { return home() / ".local/share/pelvane/key"; }

    int ModeOf(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return static_cast<int>(info.st_mode & 07777);
    }
};

TEST_F(UserProtectionTest, RoundTripsUnderAPrivateKeyFile) {
    const Bytes plain = BytesOf("uid=1; token=abc; ");
    const Bytes blob = ProtectForUser(plain);
    ASSERT_FALSE(blob.empty());
    // The plain bytes must not appear as a run anywhere in the blob.
    EXPECT_EQ(std::search(blob.begin(), blob.end(), plain.begin(), plain.end()), blob.end());
    EXPECT_EQ(UnprotectForUser(blob), plain);
    EXPECT_NE(ProtectForUser(plain), blob);  // a fresh nonce each time

    // The key file is 0600, its folder is 0700, and the key is 32 bytes.
    EXPECT_EQ(ModeOf(KeyFile()), 0600);
    EXPECT_EQ(ModeOf(KeyFile().parent_path()), 0700);
    EXPECT_EQ(std::filesystem::file_size(KeyFile()), 32u);

    // Sealing empty input still gives a non-empty blob, which opens to an empty block, not to
    // nullopt.
    const Bytes empty = ProtectForUser(Bytes{});
    ASSERT_FALSE(empty.empty());
    EXPECT_EQ(UnprotectForUser(empty), Bytes{});
}

TEST_F(UserProtectionTest, RefusesWhatIsNotProtectedForThisKey) {
    const Bytes blob = ProtectForUser(BytesOf("token=abc"));
    ASSERT_FALSE(blob.empty());

    Bytes tampered = blob;
    tampered.back() ^= 1;
    EXPECT_EQ(UnprotectForUser(tampered), std::nullopt);
    // The cases are a 20-byte prefix, unsealed plain bytes and an empty block.
    EXPECT_EQ(UnprotectForUser(Bytes(blob.begin(), blob.begin() + 20)), std::nullopt);
    EXPECT_EQ(UnprotectForUser(BytesOf("token=abc")), std::nullopt);
    EXPECT_EQ(UnprotectForUser(Bytes{}), std::nullopt);

    // A data home with no key: unsealing fails and does not create a key there.
    SetVariable("XDG_DATA_HOME", (home() / "other-user").string());
    EXPECT_EQ(UnprotectForUser(blob), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(home() / "other-user/pelvane/key"));
}

TEST_F(UserProtectionTest, AKeyFileOfTheWrongSizeIsReplacedByANewKey) {
    // Sizes around 32 and far from it, including 0. Each is replaced by a new 32-byte key, with no
    // other file left in the folder.
    for (const std::size_t size : {0u, 5u, 31u, 33u, 4096u}) {
        SCOPED_TRACE(size);
        std::filesystem::create_directories(KeyFile().parent_path());
        std::filesystem::remove(KeyFile());
        std::ofstream(KeyFile(), std::ios::binary) << std::string(size, 'k');

        const Bytes blob = ProtectForUser(BytesOf("token=abc"));
        ASSERT_FALSE(blob.empty());
        EXPECT_EQ(UnprotectForUser(blob), BytesOf("token=abc"));
        EXPECT_EQ(std::filesystem::file_size(KeyFile()), 32u);
        EXPECT_EQ(ModeOf(KeyFile()), 0600);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(KeyFile().parent_path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(UserProtectionTest, ReadingNeverReplacesADamagedKeyFile) {
    std::filesystem::create_directories(KeyFile().parent_path());
    std::ofstream(KeyFile(), std::ios::binary) << "short";
    // A made-up blob of the literal tag, a zero byte and 64 bytes of 1. Unsealing fails and leaves
    // the 5-byte key as it was.
    Bytes blob = BytesOf("PVSEAL1");
    blob.push_back(0);
    blob.resize(blob.size() + 64, 1);
    EXPECT_EQ(UnprotectForUser(blob), std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(KeyFile()), 5u);
}

TEST_F(UserProtectionTest, AKeyFileThatIsNoRegularFileIsNoKeyAndStays) {
    std::filesystem::create_directories(KeyFile().parent_path());
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(KeyFile().c_str(), 0600), 0); }},
        {"a link to an endless device",
         [&] { std::filesystem::create_symlink("/dev/zero", KeyFile()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(KeyFile());
        c.make();
        const std::filesystem::file_type type = std::filesystem::symlink_status(KeyFile()).type();
        // Both start at values the calls must change, so an empty blob and nullopt prove what the
        // calls returned.
        Bytes blob = BytesOf("unset");
        std::optional<Bytes> plain = Bytes{};
        EndsWithoutHanging(
            [&] {
                blob = ProtectForUser(BytesOf("token=abc"));
                Bytes sealed = BytesOf("PVSEAL1");
                sealed.push_back(0);
                sealed.resize(sealed.size() + 64, 1);
                plain = UnprotectForUser(sealed);
            },
            {KeyFile()});
        EXPECT_TRUE(blob.empty());
        EXPECT_EQ(plain, std::nullopt);
        // The pipe or link must still be there, not replaced by a key file.
        EXPECT_EQ(std::filesystem::symlink_status(KeyFile()).type(), type);
    }
}

TEST_F(UserProtectionTest, ConcurrentFirstUsesAgreeOnOneKey) {
    // Eight threads race to create the key, and every blob must open with the one key left.
    std::vector<Bytes> blobs(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        threads.emplace_back([&blobs, i] { blobs[i] = ProtectForUser(BytesOf("token")); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const Bytes& blob : blobs) {
        EXPECT_EQ(UnprotectForUser(blob), BytesOf("token"));
    }
    // Only the key itself is left in the folder, no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(KeyFile().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
