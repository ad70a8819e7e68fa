/*
 * Tests the session file in the home's Documents folder. It covers how plain files are read, and
 * that a written session is stored protected, kept private and flushed before its rename. It also
 * checks that pipes, devices, links and oversize files are neither hung on nor written through.
 * SessionFileTest gives each test a temporary home, with helpers to place raw bytes, read file
 * modes and read text back. FileSizeLimit lowers the process's file size limit so that a write can
 * fail partway.
 */
#include "album/session_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../files/hang_guard.h"
#include "../files/temp_home.h"
#include "platform/files/file_ops.h"
#include "platform/files/native_io.h"
#include "platform/files/user_protection.h"

namespace {

class SessionFileTest : public TempHomeTest {
protected:
    // This is the path as the file system sees it. SessionFilePath itself returns a name joined to
    // the folder with a backslash.
    std::filesystem::path NativeSessionFile() { return home() / "Documents" / "cookie.dat"; }

    // Creates Documents first, then writes the bytes unchanged, placing a file the session code
    // did not write.
    void PutSessionFile(const Bytes& bytes) {
        std::filesystem::create_directories(NativeSessionFile().parent_path());
        std::ofstream(NativeSessionFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Keeps all of 07777, special bits included, so any extra bit fails the 0600 checks.
    int ModeOf(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return static_cast<int>(info.st_mode & 07777);
    }

    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// While it lives, no file of this process grows past the given size: a write beyond fails with
// EFBIG, as on a full disk (the signal it would raise is ignored meanwhile).
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler first so the destructor can restore both.
    // Only the soft limit changes.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(SessionFileTest, LivesInTheDocumentsFolder) {
    // The expected text is the home, a forward slash, Documents, then a backslash before
    // cookie.dat.
    EXPECT_EQ(SessionFilePath(), home().string() + "/Documents\\cookie.dat");
}

TEST_F(SessionFileTest, PlainFilesAreReadAsTheyAre) {
    struct Case {
        std::string content;
        bool hasSession;
        std::string text;
    };
    // A plain file counts as a session only if it holds "token" in lower case. Reading stops at a
    // zero byte, so "uid=5\0token=abc" reads as "uid=5" and is not a session.
    const Case cases[] = {
        {"uid=5; token=abc; ", true, "uid=5; token=abc; "},    {"token", true, "token"},
        {std::string("uid=5\0token=abc", 15), false, "uid=5"}, {"TOKEN=abc", false, "TOKEN=abc"},
        {"uid=5; Token=abc", false, "uid=5; Token=abc"},       {"", false, ""},
    };
    for (const Case& c : cases) {
        PutSessionFile(BytesOf(c.content));
        EXPECT_EQ(HasSavedSession(), c.hasSession) << c.content;
        EXPECT_EQ(ReadSessionText(), c.text) << c.content;
    }
}

TEST_F(SessionFileTest, MissingFileHoldsNoSession) {
    EXPECT_FALSE(HasSavedSession());
    EXPECT_EQ(ReadSessionText(), "");
}

TEST_F(SessionFileTest, WrittenFileIsProtectedPrivateAndReadBack) {
    const std::string cookie = "wxid=o_5x; token=9f8e7d; ";
    ASSERT_TRUE(WriteSessionFile(cookie));
    EXPECT_TRUE(HasSavedSession());
    EXPECT_EQ(ReadSessionText(), cookie);

    std::ifstream in(NativeSessionFile(), std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The raw bytes must not contain "token", so the cookie is not stored as written. The key file
    // under .local/share must be private as well.
    EXPECT_EQ(raw.find("token"), std::string::npos);
    EXPECT_EQ(ModeOf(NativeSessionFile()), 0600);
    EXPECT_EQ(ModeOf(home() / ".local/share/pelvane/key"), 0600);

    // Overwriting a plain file left by an older run makes it private as well.
    PutSessionFile(BytesOf("token=plain"));
    // Setting 0644 before the rewrite shows that the 0600 afterwards comes from the write itself.
    chmod(NativeSessionFile().c_str(), 0644);
    ASSERT_TRUE(WriteSessionFile("token=new"));
    EXPECT_EQ(ReadSessionText(), "token=new");
    EXPECT_EQ(ModeOf(NativeSessionFile()), 0600);
}

TEST_F(SessionFileTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    std::filesystem::create_directories(NativeSessionFile().parent_path());
    const std::filesystem::path fifo = home() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::filesystem::path target;
    };
    // One link leads to a pipe with no writer, the other to a device with no end. Opening or fully
    // reading either would block or never finish.
    const Case links[] = {{"a pipe", fifo}, {"an endless device", "/dev/zero"}};
    for (const Case& c : links) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(NativeSessionFile());
        std::filesystem::create_symlink(c.target, NativeSessionFile());
        std::string text = "unread";
        bool hasSession = true;
        EndsWithoutHanging(
            [&] {
                text = ReadSessionText();
                hasSession = HasSavedSession();
            },
            {fifo});
        EXPECT_EQ(text, "");
        EXPECT_FALSE(hasSession);
    }

    // A link to a regular file is read like the file.
    std::filesystem::remove(NativeSessionFile());
    std::ofstream(home() / "plain", std::ios::binary) << "token=linked";
    std::filesystem::create_symlink(home() / "plain", NativeSessionFile());
    EXPECT_EQ(ReadSessionText(), "token=linked");
    std::filesystem::remove(NativeSessionFile());

    // A longer file is no session file at all, not one cut at the limit.
    const std::string head(1024 * 1024 - 5, 'a');
    struct Size {
        std::string content;
        std::string text;
    };
    const Size sizes[] = {{head + "token", head + "token"}, {head + "tokenX", ""}};
    for (const Size& c : sizes) {
        SCOPED_TRACE(c.content.size());
        PutSessionFile(BytesOf(c.content));
        EXPECT_EQ(ReadSessionText(), c.text);
        EXPECT_EQ(HasSavedSession(), !c.text.empty());
    }
}

TEST_F(SessionFileTest, WriteReplacesWhateverHadTheNameAndNeverWritesThroughIt) {
    const std::filesystem::path folder = NativeSessionFile().parent_path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path elsewhere = home() / "elsewhere";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each case puts something other than a regular file at the name. The write must replace it
    // with a new regular file rather than open it.
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(NativeSessionFile().c_str(), 0644), 0); }},
        {"a link to a file",
         [&] { std::filesystem::create_symlink(elsewhere, NativeSessionFile()); }},
        {"a link to a device",
         [&] { std::filesystem::create_symlink("/dev/null", NativeSessionFile()); }},
        {"a link to nothing",
         [&] { std::filesystem::create_symlink(home() / "gone", NativeSessionFile()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(NativeSessionFile());
        std::ofstream(elsewhere, std::ios::binary) << "keep";
        c.make();

        bool written = false;
        EndsWithoutHanging([&] { written = WriteSessionFile("token=fresh"); },
                           {NativeSessionFile()});

        EXPECT_TRUE(written);
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(NativeSessionFile())));
        EXPECT_EQ(ModeOf(NativeSessionFile()), 0600);
        EXPECT_EQ(ReadSessionText(), "token=fresh");
        // The link target still holds "keep" and the dangling target is never created, so nothing
        // was written through a link.
        EXPECT_EQ(FileText(elsewhere), "keep");
        EXPECT_FALSE(std::filesystem::exists(home() / "gone"));
        // Nothing but the session file is left in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(SessionFileTest, AWriteThatFailsHalfWayKeepsTheStoredSession) {
    ASSERT_TRUE(WriteSessionFile("token=stored"));
    const std::string longCookie = "token=" + std::string(4096, 'x');
    {
        // With each file capped at 1024 bytes, a cookie of over 4096 bytes cannot be written
        // whole. The failure must leave the earlier file in place and no partial file in the
        // folder.
        const FileSizeLimit limit(1024);
        EXPECT_FALSE(WriteSessionFile(longCookie));
    }
    EXPECT_EQ(ReadSessionText(), "token=stored");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(NativeSessionFile().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The session reaches the disk before it takes the file's name, and the name after it; a file of
// an export (the same writer, no flush asked for) is not flushed.
TEST_F(SessionFileTest, TheSessionIsFlushedBeforeItIsRenamedIntoPlace) {
    std::filesystem::create_directories(NativeSessionFile().parent_path());
    std::filesystem::create_directories(home() / "Pv");
    std::vector<std::string> flushed;
    bool inPlaceAtItsFlush = false;
    // Records each flushed path. At the first flush, whether cookie.dat exists yet shows whether
    // the data was flushed before the rename.
    SetFlushWatchForTests([&](const std::string& path) {
        if (flushed.empty()) {
            inPlaceAtItsFlush = std::filesystem::exists(NativeSessionFile());
        }
        flushed.push_back(path);
    });

    ASSERT_TRUE(WriteSessionFile("token=abc"));
    // This write asks for no flush, so it must add nothing to the list.
    ASSERT_TRUE(WriteFileWhole("D:\\Pv\\name.txt", BytesOf("title")));
    SetFlushWatchForTests({});

    // Exactly two flushes are expected: the new file's contents, then the Documents folder that
    // holds the renamed entry.
    EXPECT_EQ(flushed, (std::vector<std::string>{NativeSessionFile().string(),
                                                 NativeSessionFile().parent_path().string()}));
    EXPECT_FALSE(inPlaceAtItsFlush);
}

TEST_F(SessionFileTest, FileOfAnotherKeyIsReadAsPlainBytes) {
    ASSERT_TRUE(WriteSessionFile("token=abc"));
    std::ifstream in(NativeSessionFile(), std::ios::binary);
    const Bytes raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Pointing XDG_DATA_HOME elsewhere gives another key. The protected file then reads as its raw
    // bytes up to the first zero byte, and is not a session.
    SetVariable("XDG_DATA_HOME", (home() / "another-user").string());
    EXPECT_EQ(ReadSessionText(), TextUpToZero(raw));
    EXPECT_FALSE(HasSavedSession());
}

}  // namespace
