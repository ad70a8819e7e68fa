/*
 * Tests the home and search enlarge check boxes together with the settings file behind each one
 * under the temporary Documents folder. Each case writes, leaves out or blocks the two files,
 * builds the main view, and then checks several things: both ticks, the search flag, how many of
 * the nine thumbnails on each page got their hover pair bound, and the exact bytes each file holds
 * afterwards. SettingsFile gives the whole contents of a file written from nothing, so a file
 * check compares the complete file rather than one key. Home box clicks are then followed through
 * the same file and binding checks.
 */
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shell/main_view_fixture.h"

namespace {

// "[pd2]\r\npd2=" and the GBK value, as a settings file written from nothing holds it.
std::string SettingsFile(const std::string& value) {
    // Lines end in CR LF, so the program's own writes must match these bytes exactly.
    return "[pd2]\r\npd2=" + value + "\r\n";
}

const std::string kTrue = "\xD5\xE6";   // 真
const std::string kFalse = "\xBC\xD9";  // 假

// Binary mode keeps each CR LF pair intact, and a file that cannot be opened yields nullopt, which
// lets a case tell no file apart from an empty one.
std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    // Documents is created first because each case removes the whole folder before writing.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// File names as the native (UTF-8) file system sees them.
const std::filesystem::path kHomeFile = std::filesystem::u8path(u8"zy配置.ini");
const std::filesystem::path kSearchFile = std::filesystem::u8path(u8"ss配置.ini");

class EnlargeSettingsTest : public MainViewTest {
protected:
    // A folder where each settings file should be: nothing can write them, not even root.
    void BlockSettingsFiles() {
        // remove_all must come first, since create_directories fails when a regular file already
        // sits at the path.
        for (const std::filesystem::path& name : {kHomeFile, kSearchFile}) {
            std::filesystem::remove_all(Documents() / name);
            std::filesystem::create_directories(Documents() / name);
        }
    }

    std::optional<std::string> HomeFile() const { return ReadAll(Documents() / kHomeFile); }
    std::optional<std::string> SearchFile() const { return ReadAll(Documents() / kSearchFile); }

    // A real press and release at (8, 12) inside the box, so the program's click handling runs
    // exactly as it does for a user.
    static void ClickHomeEnlargeBox() { ClickWidget(homeEnlargeCheckBox().GetHandle(), 8, 12); }
};

}  // namespace

TEST_F(EnlargeSettingsTest, StartUpReadsBothFilesAndBindsThePagesThatAreOn) {
    struct Case {
        const char* name;
        std::optional<std::string> homeStored;  // file contents before the build
        std::optional<std::string> searchStored;
        bool settingsBlocked;
        bool homeOn;
        bool searchOn;
        std::optional<std::string> homeAfter;
        std::optional<std::string> searchAfter;
    };
    const std::vector<Case> cases = {
        {"no files: both created holding 真",
         {},
         {},
         false,
         true,
         true,
         SettingsFile(kTrue),
         SettingsFile(kTrue)},
        {"home 假 stays, search unaffected",
         SettingsFile(kFalse),
         {},
         false,
         false,
         true,
         SettingsFile(kFalse),
         SettingsFile(kTrue)},
        {"search 假, home 真", SettingsFile(kTrue), SettingsFile(kFalse), false, true, false,
         SettingsFile(kTrue), SettingsFile(kFalse)},
        {"true and 1 count as off and stay", SettingsFile("true"), SettingsFile("1"), false, false,
         false, SettingsFile("true"), SettingsFile("1")},
        {"empty value is replaced by 真, other keys kept",
         "[other]\r\nk=v\r\n[pd2]\r\npd2=\r\n",
         {},
         false,
         true,
         true,
         "[other]\r\nk=v\r\n[pd2]\r\npd2=" + kTrue + "\r\n",
         SettingsFile(kTrue)},
        {"settings files unwritable", {}, {}, true, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds the globals anew and empties Documents, because the previous case's
        // CloseMainView destroyed the globals and its files would otherwise carry over.
        ConstructGlobals();
        std::filesystem::remove_all(Documents());
        if (c.settingsBlocked) {
            BlockSettingsFiles();
        }
        if (c.homeStored) {
            WriteAll(Documents() / kHomeFile, *c.homeStored);
        }
        if (c.searchStored) {
            WriteAll(Documents() / kSearchFile, *c.searchStored);
        }
        // Seven is neither 0 nor 1, so the check below shows the build set the flag from the
        // search file rather than leaving it alone.
        searchEnlargeFlag = 7;

        BuildMainView();

        EXPECT_EQ(homeEnlargeCheckBox().Checked(), c.homeOn);
        EXPECT_EQ(searchEnlargeCheckBox().Checked(), c.searchOn);
        EXPECT_EQ(searchEnlargeFlag, c.searchOn ? 1 : 0);
        // Each page has nine thumbnails; for example, home on with search off expects 9 bound on
        // home and 0 on search.
        EXPECT_EQ(BoundHoverCount(homeThumbs), c.homeOn ? 9 : 0);
        EXPECT_EQ(BoundHoverCount(searchThumbs), c.searchOn ? 9 : 0);
        // When the files are blocked their paths are directories, so there are no contents to
        // compare.
        if (!c.settingsBlocked) {
            EXPECT_EQ(HomeFile(), c.homeAfter);
            EXPECT_EQ(SearchFile(), c.searchAfter);
        }

        CloseMainView();
    }
}

TEST_F(EnlargeSettingsTest, HomeBoxClicksStoreTheTickAndBindOnTicking) {
    struct Case {
        const char* name;
        std::string stored;
        int clicks;
        bool settingsBlocked;
        bool tickedAfter;
        std::optional<std::string> fileAfter;
        bool homeBoundAfter;
    };
    const std::vector<Case> cases = {
        {"off, one click: ticked, bound, 真", kFalse, 1, false, true, SettingsFile(kTrue), true},
        {"off, two clicks: unticked, 假, the binding stays", kFalse, 2, false, false,
         SettingsFile(kFalse), true},
        {"on, one click: unticked, 假, still bound", kTrue, 1, false, false, SettingsFile(kFalse),
         true},
        {"on, three clicks: the last click wins", kTrue, 3, false, false, SettingsFile(kFalse),
         true},
        {"off, write fails: bound all the same", kFalse, 1, true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstructGlobals();
        std::filesystem::remove_all(Documents());
        // Search holds 假, so the search page stays unbound, and its file must come through every
        // home click unchanged.
        WriteAll(Documents() / kHomeFile, SettingsFile(c.stored));
        WriteAll(Documents() / kSearchFile, SettingsFile(kFalse));
        BuildMainView();
        // The files are blocked only after the build, so start-up still reads the stored value and
        // only the click's write fails.
        if (c.settingsBlocked) {
            BlockSettingsFiles();
        }

        // Each click flips the tick and stores it; for example, three clicks starting from 真 go
        // off, on, off and leave 假 in the file.
        for (int i = 0; i < c.clicks; ++i) {
            ClickHomeEnlargeBox();
        }

        EXPECT_EQ(homeEnlargeCheckBox().Checked(), c.tickedAfter);
        if (!c.settingsBlocked) {
            EXPECT_EQ(HomeFile(), c.fileAfter);
            EXPECT_EQ(SearchFile(), SettingsFile(kFalse));
        }
        // Unticking never unbinds: in the two-click case starting from 假, the first click binds
        // all nine thumbnails and the second leaves them bound.
        EXPECT_EQ(BoundHoverCount(homeThumbs), c.homeBoundAfter ? 9 : 0);
        EXPECT_EQ(BoundHoverCount(searchThumbs), 0);

        CloseMainView();
    }
}

TEST_F(EnlargeSettingsTest, SearchBoxClickOnlyTurnsItsTick) {
    WriteAll(Documents() / kHomeFile, SettingsFile(kFalse));
    WriteAll(Documents() / kSearchFile, SettingsFile(kFalse));
    BuildMainView();

    // Unlike the home box, this click changes only the tick: the search file keeps 假 and neither
    // page gets bound.
    ClickWidget(searchEnlargeCheckBox().GetHandle(), 8, 12);

    EXPECT_TRUE(searchEnlargeCheckBox().Checked());
    EXPECT_EQ(SearchFile(), SettingsFile(kFalse));
    EXPECT_EQ(HomeFile(), SettingsFile(kFalse));
    EXPECT_EQ(BoundHoverCount(searchThumbs), 0);
    EXPECT_EQ(BoundHoverCount(homeThumbs), 0);
}
