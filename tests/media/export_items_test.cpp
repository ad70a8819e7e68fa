#include "media/export_items.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QTimer>

#include "album/worker_wait.h"
#include "media/media_lists_fixture.h"
#include "platform/text/random_text.h"
#include "support/album_standin.h"
#include "support/png_image.h"

namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // path below the run's root -> file bytes

// Expected program texts are written as readable UTF-16 literals and compared as GBK bytes, the
// form the box text and opened path take.
std::string Gbk(std::u16string_view text) {
    return Utf16ToGbk(text);
}

// Each shade gives a different 2 x 2 grey PNG whose four values are shade * 20, so a written file
// shows which address it came from; for example, shade 3 gives 60 in every pixel and shade 5 gives
// 100.
std::string Picture(int shade) {
    const auto v = static_cast<std::uint8_t>(shade * 20);
    return standin::PngImage(2, 2, 1, {v, v, v, v});
}

// A missing or unreadable file leaves the stream failed, so the iterator starts at its end and the
// result is empty.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below root, by its path relative to root.
Tree FilesBelow(const fs::path& root) {
    Tree files;
    // Only regular files are kept, so an empty folder, even one standing where a picture should
    // be, never shows up; keys use '/' so the expected trees read the same on every platform.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).generic_string()] = ReadAll(entry.path());
        }
    }
    return files;
}

// One export routine and what a test needs to drive it: member runs to its end, starter is used
// where the test must act while the run is still going, list is the list it reads, titleColumn
// holds the title there, and allRows says whether it writes every row into the all-rows subfolder
// or the pressed row into the single-row one.
struct MemberCase {
    const char* name;
    Routine member;
    Routine starter;
    ListView& (*list)();
    int titleColumn;
    bool allRows;
};

// Search results keep the title in column 3, the goods list in column 2; each list's two routines
// differ only in allRows.
const MemberCase kMembers[] = {
    {"ExportSelectedItem", ExportSelectedItem, StartExportSelectedItem, searchResultsList, 3,
     false},
    {"ExportAllItems", ExportAllItems, StartExportAllItems, searchResultsList, 3, true},
    {"ExportSelectedGoods", ExportSelectedGoods, StartExportSelectedGoods, goodsList, 2, false},
    {"ExportAllGoods", ExportAllGoods, StartExportAllGoods, goodsList, 2, true},
};

// A save folder in the program's Windows form below the temporary home, the stand-in serving
// pictures and an error page, and the message box and folder opening recorded.
class ExportTest : public MediaListsTest {
protected:
    // The random name keeps each test's folder to itself; the box gets "D:\name" while the files
    // are read from HOME/name, the folder the assertions find the program writing into.
    void SetUp() override {
        MediaListsTest::SetUp();
        const std::string name = "save" + RandomText(8);
        saveFolder_ = "D:\\" + name;
        nativeSave_ = fs::path(std::getenv("HOME")) / name;
        savePathEdit->SetText(saveFolder_);
        // Pictures 1 to 4 answer with Picture(i); the other addresses each fail in their own way:
        // a 404 page, a 500 page, an empty body, and /cut, whose answer stops after 10 bytes of a
        // picture.
        for (int i = 1; i <= 4; ++i) {
            server_.Answer("/img/" + std::to_string(i),
                           standin::Response::Ok(Picture(i), "image/png"));
        }
        server_.Answer("/missing", standin::Response::Status(404, "<html>gone</html>"));
        server_.Answer("/error", standin::Response::Status(500, "<html>busy</html>"));
        server_.Answer("/empty", standin::Response::Ok("", "image/png"));
        standin::Response cut = standin::Response::Ok(Picture(3), "image/png");
        cut.cutAt = 10;
        server_.Answer("/cut", cut);
        // Boxes arrive off the UI thread (the tests check onUiThread is false), so the record is
        // guarded by mutex_; the answer is answer_, OK unless a test sets Cancel.
        SetMsgBoxAnswerer([this](const MsgBoxRequest& request) {
            std::lock_guard lock(mutex_);
            boxes_.push_back(request);
            return answer_;
        });
        SetOpenUrlHandler([this](std::string_view target) {
            std::lock_guard lock(mutex_);
            opened_.emplace_back(target);
        });
    }

    // The error_code overload keeps teardown quiet when the folder was never made.
    void TearDown() override {
        MediaListsTest::TearDown();
        std::error_code ignored;
        fs::remove_all(nativeSave_, ignored);
    }

    // json.size() > 1 means an element is already in; {"a", "b"} gives ["a","b"] and {} gives [].
    // Addresses are not escaped, so they must hold no quote or backslash.
    std::string JsonOf(const std::vector<std::string>& urls) const {
        std::string json = "[";
        for (const std::string& url : urls) {
            json += (json.size() > 1 ? ",\"" : "\"") + url + "\"";
        }
        return json + "]";
    }

    // Three rows: two images; two images; none. The first picture of row 1 may come from
    // another address.
    void FillThreeRows(ListView& list, int titleColumn,
                       const std::vector<std::string>& numbers = {"1", "2", "3"},
                       const std::string& firstPicture = "/img/1") {
        // Row 3 has an empty title and no JSON: it gets an empty name.txt and no picture. Row 2's
        // tab stays in its name.txt as is.
        AppendRow(list, numbers[0], titleColumn, Gbk(u"男鞋 新款"),
                  JsonOf({server_.Url(firstPicture), server_.Url("/img/2")}));
        AppendRow(list, numbers[1], titleColumn, Gbk(u"a\tb 真皮"),
                  JsonOf({server_.Url("/img/3"), server_.Url("/img/4")}));
        AppendRow(list, numbers[2], titleColumn, "", "");
    }

    // A save folder so deep that the run's root and its item folders can be made but no file in
    // them: every file path below an item folder is longer than PATH_MAX.
    std::string DeepSaveFolder() const {
        // The root adds "/全部/" (8 bytes) and 32 characters, an item folder "/1", a file in it
        // at least "/1_1.jpg".
        constexpr std::size_t kWanted = PATH_MAX - 46;
        // For a PATH_MAX of 4096, kWanted is 4050: the folder grows by 201-byte steps, then one
        // shorter part pads it to exactly 4050, so an item folder path is 4092 bytes and
        // "/1_1.jpg" below it makes 4100. Every part stays at 200 characters or fewer.
        std::string folder = nativeSave_.string();
        while (folder.size() + 201 <= kWanted) {
            folder += "/" + std::string(200, 'd');
        }
        // Only pads when at least "/" and one character fit; otherwise the folder stays a little
        // short of kWanted.
        if (folder.size() + 2 <= kWanted) {
            folder += "/" + std::string(kWanted - folder.size() - 1, 'd');
        }
        return folder;
    }

    // As the user types into the save folder box, any character.
    static void TypeSaveFolder(const std::u16string& text) {
        // Typing through the QLineEdit, not SetText, lets characters GBK cannot hold reach the box
        // as the user's would.
        auto* line = qobject_cast<QLineEdit*>(WidgetFromHandle(savePathEdit->GetHandle()));
        ASSERT_NE(line, nullptr);
        line->selectAll();
        line->insert(QString::fromStdU16String(text));
    }

    // The same three rows, but between the two pictures of row 2 every way a download fails:
    // an error page, an empty body, a body cut off before its length, no answer, no address.
    void FillRowsWithFailures(ListView& list, int titleColumn) {
        // The address on closed_'s port is the no-answer case and "" the no-address case; with
        // /missing, /error, /empty and /cut these are row 2's pictures 2 to 7, so six fail and the
        // survivors keep their positions 1 and 8 in their file names.
        const std::string refused = "https://127.0.0.1:" + std::to_string(closed_.Port()) + "/9";
        AppendRow(list, "1", titleColumn, Gbk(u"男鞋 新款"),
                  JsonOf({server_.Url("/img/1"), server_.Url("/img/2")}));
        AppendRow(list, "2", titleColumn, Gbk(u"a\tb 真皮"),
                  JsonOf({server_.Url("/img/3"), server_.Url("/missing"), server_.Url("/error"),
                          server_.Url("/empty"), server_.Url("/cut"), refused, "",
                          server_.Url("/img/4")}));
        AppendRow(list, "3", titleColumn, "", "");
    }

    // Resets everything one case could leave for the next: the written folder, recorded boxes and
    // opens, both lists and the server's request log. answer_ and the save box stay as they are.
    void ClearRun() {
        std::error_code ignored;
        fs::remove_all(nativeSave_, ignored);
        std::lock_guard lock(mutex_);
        boxes_.clear();
        opened_.clear();
        searchResultsList().DeleteAllItems();
        goodsList().DeleteAllItems();
        server_.ClearRequests();
    }

    // The one folder of 32 random characters below the subfolder.
    fs::path OnlyRunRoot(const char* subfolder) const {
        std::vector<fs::path> roots;
        for (const auto& entry : fs::directory_iterator(nativeSave_ / subfolder)) {
            roots.push_back(entry.path());
        }
        EXPECT_EQ(roots.size(), 1u);
        return roots.empty() ? fs::path() : roots.front();
    }

    std::vector<MsgBoxRequest> Boxes() {
        std::lock_guard lock(mutex_);
        return boxes_;
    }
    std::vector<std::string> Opened() {
        std::lock_guard lock(mutex_);
        return opened_;
    }

    std::string saveFolder_;
    fs::path nativeSave_;
    standin::ClosedPort closed_;
    std::mutex mutex_;
    int answer_ = kMsgBoxIdOk;
    std::vector<MsgBoxRequest> boxes_;
    std::vector<std::string> opened_;
};

// Files are named <row>_<position in the JSON array>.jpg, and name.txt holds the row's title in
// GBK.
const Tree kRow2 = {
    {"2/name.txt", Utf16ToGbk(u"a\tb 真皮")},
    {"2/2_1.jpg", Picture(3)},
    {"2/2_2.jpg", Picture(4)},
};

// Row 2 of FillRowsWithFailures: its first and last pictures only.
const Tree kRow2WithFailures = {
    {"2/name.txt", Utf16ToGbk(u"a\tb 真皮")},
    {"2/2_1.jpg", Picture(3)},
    {"2/2_8.jpg", Picture(4)},
};

const Tree kRows1And3 = {
    {"1/name.txt", Utf16ToGbk(u"男鞋 新款")},
    {"1/1_1.jpg", Picture(1)},
    {"1/1_2.jpg", Picture(2)},
    {"3/name.txt", ""},
};

// insert keeps keys already present; the trees merged here share none.
Tree Merged(Tree tree, const Tree& more) {
    tree.insert(more.begin(), more.end());
    return tree;
}

// PressRow(list, 2) picks row 2, so the single-row routines write only its folder and open it,
// while the all-rows routines write all three rows and open the root itself.
TEST_F(ExportTest, EachMemberWritesItsTreeAndOffersToOpenIt) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        ClearRun();
        FillThreeRows(c.list(), c.titleColumn);
        PressRow(c.list(), 2);

        RunOnWorker(c.member);

        const char* subfolder = c.allRows ? "全部" : "单条";
        const fs::path root = OnlyRunRoot(subfolder);
        const std::string r = root.filename().string();
        // The root is named by 32 characters drawn only from digits and ASCII letters.
        EXPECT_EQ(r.size(), 32u);
        EXPECT_EQ(
            r.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            std::string::npos);
        EXPECT_EQ(FilesBelow(root), c.allRows ? Merged(kRow2, kRows1And3) : kRow2);

        ASSERT_EQ(Boxes().size(), 1u);
        const MsgBoxRequest box = Boxes().front();
        EXPECT_EQ(box.owner, mainWindowHandle);
        EXPECT_EQ(box.text, Gbk(u"导出成功.是否打开文件夹查看！"));
        EXPECT_EQ(box.title, Gbk(u"成功"));
        EXPECT_EQ(box.buttonSet, kMsgBoxButtonsOkCancel);
        EXPECT_EQ(box.icon, 0);
        EXPECT_EQ(box.defaultButton, kMsgBoxIdCancel);
        EXPECT_FALSE(box.onUiThread);
        const std::string exportRoot =
            saveFolder_ + (c.allRows ? Gbk(u"\\全部\\") : Gbk(u"\\单条\\")) + r;
        EXPECT_EQ(Opened(),
                  std::vector<std::string>{c.allRows ? exportRoot + "\\" : exportRoot + "\\2\\"});
    }
}

// The files are written before the question; Cancel only stops the opening.
TEST_F(ExportTest, CancelOpensNothing) {
    answer_ = kMsgBoxIdCancel;
    FillThreeRows(goodsList(), 2);
    PressRow(goodsList(), 2);

    RunOnWorker(ExportSelectedGoods);

    EXPECT_EQ(FilesBelow(OnlyRunRoot("单条")), kRow2);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Opened().empty());
}

// All-rows routines meet two empty lists; single-row ones meet rows with row 0 pressed. Either way
// no save folder, no box and no request follow.
TEST_F(ExportTest, NoRowToExportWritesNothingAndShowsNothing) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        searchResultsList().DeleteAllItems();
        goodsList().DeleteAllItems();
        if (!c.allRows) {
            // Rows exist, but the menu was opened below the last one.
            FillThreeRows(c.list(), c.titleColumn);
            PressRow(c.list(), 0);
        }

        RunOnWorker(c.member);

        EXPECT_FALSE(fs::exists(nativeSave_));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(server_.Requests().empty());
    }
}

// Both runs start before either ends, so each must make its own root and open its own item folder;
// waiting for two opens waits for both to finish.
TEST_F(ExportTest, TwoExportsStartedAtOnceKeepTheirOwnRoots) {
    FillThreeRows(goodsList(), 2);
    PressRow(goodsList(), 2);

    StartExportSelectedGoods();
    StartExportSelectedGoods();
    ASSERT_TRUE(WaitUntil([this] { return Opened().size() == 2; }));

    std::vector<fs::path> roots;
    for (const auto& entry : fs::directory_iterator(nativeSave_ / "单条")) {
        roots.push_back(entry.path());
        EXPECT_EQ(FilesBelow(entry.path()), kRow2);
    }
    ASSERT_EQ(roots.size(), 2u);
    const std::vector<std::string> opened = Opened();
    EXPECT_NE(opened[0], opened[1]);
    for (const fs::path& root : roots) {
        const std::string target =
            saveFolder_ + Gbk(u"\\单条\\") + root.filename().string() + "\\2\\";
        EXPECT_TRUE(opened[0] == target || opened[1] == target) << target;
    }
}

// The count of 6 is row 2's six failing addresses; the all-rows runs add none, since rows 1 and 3
// succeed.
TEST_F(ExportTest, FailedDownloadsWriteNoFileAndTheQuestionCountsThem) {
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        ClearRun();
        FillRowsWithFailures(c.list(), c.titleColumn);
        PressRow(c.list(), 2);

        RunOnWorker(c.member);

        const char* subfolder = c.allRows ? "全部" : "单条";
        const fs::path root = OnlyRunRoot(subfolder);
        // No error page, no empty or cut-off picture, no temporary file.
        EXPECT_EQ(FilesBelow(root),
                  c.allRows ? Merged(kRow2WithFailures, kRows1And3) : kRow2WithFailures);

        ASSERT_EQ(Boxes().size(), 1u);
        const MsgBoxRequest box = Boxes().front();
        EXPECT_EQ(box.owner, mainWindowHandle);
        EXPECT_EQ(box.text, Gbk(u"部分文件导出失败(共 6 个).是否打开文件夹查看！"));
        EXPECT_EQ(box.title, Gbk(u"导出未完成"));
        EXPECT_EQ(box.buttonSet, kMsgBoxButtonsOkCancel);
        EXPECT_EQ(box.icon, 0);
        EXPECT_EQ(box.defaultButton, kMsgBoxIdCancel);
        EXPECT_FALSE(box.onUiThread);
        const std::string exportRoot = saveFolder_ +
                                       (c.allRows ? Gbk(u"\\全部\\") : Gbk(u"\\单条\\")) +
                                       root.filename().string();
        EXPECT_EQ(Opened(),
                  std::vector<std::string>{c.allRows ? exportRoot + "\\" : exportRoot + "\\2\\"});
    }
}

TEST_F(ExportTest, ARootFolderThatCannotBeMadeEndsTheRunAtOnce) {
    // A file where the save folder should be: nothing can be made below it.
    std::ofstream(nativeSave_) << "a file";
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex_);
            boxes_.clear();
        }
        searchResultsList().DeleteAllItems();
        goodsList().DeleteAllItems();
        FillThreeRows(c.list(), c.titleColumn);
        PressRow(c.list(), 2);

        RunOnWorker(c.member);

        ASSERT_EQ(Boxes().size(), 1u);
        const MsgBoxRequest box = Boxes().front();
        EXPECT_EQ(box.owner, mainWindowHandle);
        EXPECT_EQ(box.text, Gbk(u"无法写入文件夹: ") + saveFolder_);
        EXPECT_EQ(box.title, Gbk(u"导出失败"));
        // This box has only OK, so no default button is checked.
        EXPECT_EQ(box.buttonSet, kMsgBoxButtonsOk);
        EXPECT_EQ(box.icon, 0);
        EXPECT_TRUE(server_.Requests().empty());
        EXPECT_TRUE(Opened().empty());
        EXPECT_EQ(ReadAll(nativeSave_), "a file");
    }
}

TEST_F(ExportTest, AFolderOrFileThatCannotBeWrittenCountsAsFailed) {
    // held keeps each /held answer back until ReleaseOne, so the test can put a folder at 2_1.jpg
    // while that download is in flight.
    standin::HeldAnswers held;
    server_.Handle("/held", held.Holding([](const standin::Request&) {
        return standin::Response::Ok(Picture(1), "image/png");
    }));
    // Too long a name for a folder: its title and both pictures fail, and nothing is fetched.
    const std::string longRow(300, '9');
    AppendRow(goodsList(), longRow, 2, "t", JsonOf({server_.Url("/img/3"), server_.Url("/img/4")}));
    AppendRow(goodsList(), "2", 2, "t2", JsonOf({server_.Url("/held"), server_.Url("/img/2")}));

    StartExportAllGoods();
    // While the first picture of row 2 is under way, a folder takes its name.
    ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 1; }));
    const fs::path root = OnlyRunRoot("全部");
    // The folder must still be empty afterwards: the download that finished after it appeared was
    // not written into it.
    fs::create_directory(root / "2" / "2_1.jpg");
    held.ReleaseOne();
    ASSERT_TRUE(WaitUntil([this] { return Opened().size() == 1; }));

    EXPECT_EQ(FilesBelow(root), (Tree{{"2/name.txt", "t2"}, {"2/2_2.jpg", Picture(2)}}));
    EXPECT_TRUE(fs::is_empty(root / "2" / "2_1.jpg"));
    for (const standin::Request& request : server_.Requests()) {
        EXPECT_NE(request.Path(), "/img/3");
    }
    ASSERT_EQ(Boxes().size(), 1u);
    // Four failures: row 1's title and both its pictures, never requested (no /img/3 in the log),
    // and 2_1.jpg.
    EXPECT_EQ(Boxes().front().text, Gbk(u"部分文件导出失败(共 4 个).是否打开文件夹查看！"));
    EXPECT_EQ(Boxes().front().title, Gbk(u"导出未完成"));
}

TEST_F(ExportTest, EachFolderPairsATitleWithItsOwnPictures) {
    constexpr int kRows = 12;
    for (int row = 1; row <= kRows; ++row) {
        AppendRow(goodsList(), std::to_string(row), 2, "A", JsonOf({server_.Url("/img/1")}));
    }
    // While the export runs, the UI thread keeps turning every row into the other item.
    bool showingA = true;
    // An interval of 0 fires whenever the UI event loop is idle, which happens while WaitUntil
    // waits, so title (column 2) and JSON (column 5) change together between the run's reads.
    QTimer swapper;
    swapper.setInterval(0);
    QObject::connect(&swapper, &QTimer::timeout, [&] {
        showingA = !showingA;
        for (int row = 1; row <= kRows; ++row) {
            goodsList().SetItemText(row, 2, showingA ? "A" : "B");
            goodsList().SetItemText(row, 5, JsonOf({server_.Url(showingA ? "/img/1" : "/img/2")}));
        }
    });
    swapper.start();
    StartExportAllGoods();
    ASSERT_TRUE(WaitUntil([this] { return Opened().size() == 1; }));
    swapper.stop();

    const Tree files = FilesBelow(OnlyRunRoot("全部"));
    for (int row = 1; row <= kRows; ++row) {
        SCOPED_TRACE(row);
        const std::string n = std::to_string(row);
        const auto title = files.find(n + "/name.txt");
        const auto picture = files.find(n + "/" + n + "_1.jpg");
        ASSERT_TRUE(title != files.end() && picture != files.end());
        // A title of A must sit with Picture(1) and B with Picture(2): title and pictures of one
        // folder are read at the same moment.
        EXPECT_EQ(picture->second, Picture(title->second == "A" ? 1 : 2)) << title->second;
    }
}

// A run that made its root folder and then wrote no file at all ends with a box that says so.
TEST_F(ExportTest, ARunThatWritesNotOneFileSaysSo) {
    struct Fixture {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> rowNumbers;
        bool downloads;  // whether the pictures are fetched before their writes fail
    };
    // Counts: 7 is rows 1 and 2's title and two pictures each plus row 3's title; 3 is row 2's
    // three. Requests: 4 for all rows and 2 for row 2 when pictures are fetched, 0 when the item
    // folders fail first.
    const Fixture fixtures[] = {
        // Nothing to download: no item folder can be made.
        {"item folder names too long",
         [] {},
         {std::string(300, '1'), std::string(300, '2'), std::string(300, '3')},
         false},
        // Every picture downloaded, none written.
        {"file paths too long",
         [this] { savePathEdit->SetText(DeepSaveFolder()); },
         {"1", "2", "3"},
         true},
    };
    for (const Fixture& fixture : fixtures) {
        for (const MemberCase& c : kMembers) {
            SCOPED_TRACE(std::string(fixture.name) + ", " + c.name);
            ClearRun();
            // Restored each time because the deep fixture changed the box in the previous case.
            savePathEdit->SetText(saveFolder_);
            fixture.prepare();
            FillThreeRows(c.list(), c.titleColumn, fixture.rowNumbers);
            PressRow(c.list(), 2);

            RunOnWorker(c.member);

            ASSERT_TRUE(fs::exists(nativeSave_));
            EXPECT_TRUE(FilesBelow(nativeSave_).empty());
            EXPECT_EQ(server_.Requests().size(), fixture.downloads ? (c.allRows ? 4u : 2u) : 0u);
            ASSERT_EQ(Boxes().size(), 1u);
            const MsgBoxRequest box = Boxes().front();
            EXPECT_EQ(box.owner, mainWindowHandle);
            EXPECT_EQ(box.text, Gbk(c.allRows ? u"全部文件导出失败(共 7 个)."
                                              : u"全部文件导出失败(共 3 个)."));
            EXPECT_EQ(box.title, Gbk(u"导出失败"));
            EXPECT_EQ(box.buttonSet, kMsgBoxButtonsOk);
            EXPECT_EQ(box.icon, 0);
            EXPECT_FALSE(box.onUiThread);
            EXPECT_TRUE(Opened().empty());
        }
    }
}

// "导出全部" writes the rows the list held when it started, whatever the list shows by the time
// the run reaches a row.
TEST_F(ExportTest, ExportAllWritesTheRowsOfItsStart) {
    // /other only appears in the changed rows, so any request for it means the run read them.
    server_.Answer("/other", standin::Response::Ok(Picture(5), "image/png"));
    struct Change {
        const char* name;
        std::function<void(ListView&, int titleColumn)> apply;
    };
    const Change changes[] = {
        {"another shop's items",
         [this](ListView& list, int titleColumn) {
             list.DeleteAllItems();
             for (const char* row : {"1", "2", "3"}) {
                 AppendRow(list, row, titleColumn, "S4", JsonOf({server_.Url("/other")}));
             }
         }},
        {"emptied for a new search", [](ListView& list, int) { list.DeleteAllItems(); }},
        {"the next page appended",
         [this](ListView& list, int titleColumn) {
             AppendRow(list, "4", titleColumn, "P2", JsonOf({server_.Url("/other")}));
         }},
    };
    for (const Change& change : changes) {
        for (const MemberCase& c : kMembers) {
            if (!c.allRows) {
                continue;
            }
            SCOPED_TRACE(std::string(change.name) + ", " + c.name);
            ClearRun();
            standin::HeldAnswers held;
            server_.Handle("/held", held.Holding([](const standin::Request&) {
                return standin::Response::Ok(Picture(1), "image/png");
            }));
            // Row 1's first picture comes from /held, so the run is stopped at its first download
            // when the change is made; after release the files must still be the starting rows'.
            FillThreeRows(c.list(), c.titleColumn, {"1", "2", "3"}, "/held");

            c.starter();
            ASSERT_TRUE(WaitUntil([&] { return held.Arrived() == 1; }));
            change.apply(c.list(), c.titleColumn);
            held.ReleaseOne();
            ASSERT_TRUE(WaitUntil([this] { return Boxes().size() == 1; }));

            EXPECT_EQ(FilesBelow(OnlyRunRoot("全部")), Merged(kRow2, kRows1And3));
            EXPECT_EQ(Boxes().front().title, Gbk(u"成功"));
            for (const standin::Request& request : server_.Requests()) {
                EXPECT_NE(request.Path(), "/other");
            }
        }
    }
}

// A typed folder is written exactly or not at all: never under the "?" form the program's text
// gives a character GBK cannot hold, nor below a folder literally named "~".
TEST_F(ExportTest, ASaveFolderIsWrittenWhereTypedOrRefusedBeforeAnythingIsDone) {
    const fs::path home(std::getenv("HOME"));
    struct Typed {
        std::u16string folder;
        const char* madeBelowHome;  // the folder the run writes into; null: none
    };
    // The first three must be refused before anything is made or fetched; "D:\相册" is made below
    // home, and "~/Pv7" too, with "~" read as home.
    const Typed typedFolders[] = {
        {u"D:\\Fotos-Søren", nullptr},
        {u"D:\\相册🌸", nullptr},
        {home.u16string() + u"/Fotos-Søren", nullptr},
        {u"D:\\相册", "相册"},
        {u"~/Pv7", "Pv7"},
    };
    // Names directly in home, compared before and after to show the run made at most the one
    // expected folder there.
    const auto homeEntries = [&home] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(home)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    for (const Typed& typed : typedFolders) {
        for (const MemberCase& c : kMembers) {
            SCOPED_TRACE(fs::path(typed.folder).string() + ", " + c.name);
            ClearRun();
            FillThreeRows(c.list(), c.titleColumn);
            PressRow(c.list(), 2);
            TypeSaveFolder(typed.folder);
            const std::set<std::string> before = homeEntries();

            RunOnWorker(c.member);

            ASSERT_EQ(Boxes().size(), 1u);
            const MsgBoxRequest box = Boxes().front();
            if (typed.madeBelowHome != nullptr) {
                const fs::path made = home / typed.madeBelowHome;
                EXPECT_EQ(box.title, Gbk(u"成功"));
                ASSERT_EQ(Opened().size(), 1u);
                // rfind with position 0 only matches at the start: the opened path begins with the
                // typed folder in GBK.
                EXPECT_EQ(Opened().front().rfind(Gbk(typed.folder), 0), 0u);
                std::set<std::string> after = before;
                after.insert(typed.madeBelowHome);
                EXPECT_EQ(homeEntries(), after);
                EXPECT_FALSE(FilesBelow(made).empty());
                // ClearRun removes only the test's own save folder, so this one is removed here.
                fs::remove_all(made);
                continue;
            }
            EXPECT_EQ(box.owner, mainWindowHandle);
            EXPECT_EQ(box.text, Gbk(u"无法写入文件夹: ") + Gbk(typed.folder));
            EXPECT_EQ(box.title, Gbk(u"导出失败"));
            EXPECT_EQ(box.buttonSet, kMsgBoxButtonsOk);
            EXPECT_EQ(box.icon, 0);
            EXPECT_EQ(homeEntries(), before);
            EXPECT_TRUE(server_.Requests().empty());
            EXPECT_TRUE(Opened().empty());
        }
    }
}

}  // namespace
