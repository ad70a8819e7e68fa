/*
 * Tests the Tab_Ex strip in several ways: its pointer and rectangle helpers, a table of messages
 * sent straight to HandleMessage, index checks, page placement, an empty strip, painting read back
 * from grabbed widgets, pointer moves onto pages, and building the strip on a worker thread or
 * before its window shows. ProbedTabs counts Draw calls and exposes hoverTab and currentTab, so
 * each case can check both state and whether a redraw happened. Tabs are numbered from 1, and 0
 * means no tab is current or marked. TestWindow supplies the white top-level window. When it is
 * shown, the tests wait for it to be exposed before grabbing pixels.
 */
#include "shell/tab_ex.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "platform/text/charset.h"
#include "platform/ui/label.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/window.h"

namespace {

// This file includes Qt and compiles with UTF-8 narrow literals; program texts are made GBK.

// The top-level window the strips go on.
struct TestWindow {
    explicit TestWindow(bool shown) {
        handle = CreateTopWindow(0, "test", std::nullopt, std::nullopt, 600, 500, false);
        window.BindHost(0, handle, {}, ArgbFromColour(0xFFFFFF));
        window.SetClientInsets(10, 9, -10, -11);
        if (shown) {
            window.Show();
            // Pixel grabs taken before exposure would not show painted content, so the shown
            // window is waited on here.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetFromHandle(handle)));
        }
    }
    ~TestWindow() {
        // The handle may have no widget, so closing is guarded.
        if (QWidget* widget = WidgetFromHandle(handle)) {
            widget->close();
        }
    }

    Handle handle = 0;
    Window window;
};

// The strip with its draws counted and its marks readable.
class ProbedTabs : public Tab_Ex {
public:
    void Draw(Handle control) override {
        ++draws;
        // Counting happens first, then the real Draw still runs, so grabs show the normal
        // painting.
        Tab_Ex::Draw(control);
    }
    int HoverTab() const { return hoverTab; }
    int CurrentTab() const { return currentTab; }

    int draws = 0;
};

// A pointer position as messages carry it: x in the low 16 bits, y in the high 16 bits.
std::intptr_t Pack(int x, int y) {
    // For example, Pack(40, 0xFFFF) gives 0xFFFF0028: y fills the high half and x the low half.
    const std::uint32_t packed =
        (static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF);
    // Going through int32_t makes a high half of 0x8000 or more come out as a negative lParam, the
    // same bits as the -1 case in the pointer table.
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(packed));
}

std::intptr_t Send(ProbedTabs& tabs, int message, std::intptr_t lParam = 0) {
    // The first argument and wParam are 0; only the message and lParam vary between cases.
    return tabs.HandleMessage(0, tabs.GetHandle(), message, 0, lParam);
}

QImage Grab(const Control& control) {
    QWidget* widget = WidgetFromHandle(control.GetHandle());
    // A missing widget gives an empty image, so the size assertions fail instead of crashing.
    return widget != nullptr ? widget->grab().toImage() : QImage();
}

// The strip paints no background: the window's white shows through.
constexpr QRgb kWindowWhite = 0xFFFFFFFF;
constexpr int kStripWidth = 400;
constexpr int kStripHeight = 300;

TEST(TabGeometry, PackedPointerAndTruncatedRectangles) {
    struct PointerCase {
        std::intptr_t lParam;
        int x;
        int y;
    };
    // The table shows that x is read unsigned and y signed: 0xFFFF gives 65535 as x but -1 as y,
    // 0x8000 gives -32768 as y, and an lParam of -1 reads like 0xFFFFFFFF.
    const PointerCase pointers[] = {
        {Pack(40, 45), 40, 45},
        {Pack(0xFFFF, 10), 65535, 10},
        {Pack(40, 0xFFFF), 40, -1},
        {static_cast<std::intptr_t>(0xFFFFFFFFu), 65535, -1},
        {-1, 65535, -1},
        {Pack(0, 0x8000), 0, -32768},
    };
    for (const PointerCase& c : pointers) {
        EXPECT_EQ(GetXFromLParam(c.lParam), c.x) << c.lParam;
        EXPECT_EQ(GetYFromLParam(c.lParam), c.y) << c.lParam;
    }

    // Fractions are dropped: 10+1.5=11.5 gives 11, 10-2.7=7.3 gives 7, 20+0.9=20.9 gives 20 and
    // 20-0.2=19.8 gives 19.
    const RectF moved = OffsetRectF(1.5f, -2.7f, 0.9f, -0.2f, RectF{10, 10, 20, 20});
    EXPECT_EQ(moved.x, 11);
    EXPECT_EQ(moved.y, 7);
    EXPECT_EQ(moved.width, 20);
    EXPECT_EQ(moved.height, 19);
    // Results round toward zero rather than down: -0.5 becomes 0 and -1.5 becomes -1.
    const RectF towardZero = OffsetRectF(-0.5f, -1.5f, 0, 0, RectF{0, 0, 1, 1});
    EXPECT_EQ(towardZero.x, 0);
    EXPECT_EQ(towardZero.y, -1);
}

// Messages fed straight to the class handler of a two-tab strip (tab width 85, tab height 35).
TEST(TabExMessages, HoverAndClickTable) {
    // Any marks the cases where whether a draw happens is not asserted.
    enum class Drawn { Yes, No, Any };
    struct Case {
        const char* name;
        int spacing;
        int currentBefore;
        int hoverBefore;  // marked by a pointer move to the middle of that tab
        int message;
        std::intptr_t lParam;
        int hoverAfter;
        int currentAfter;
        Drawn drawn;
    };
    // Cell edges count as inside. With spacing 10, tab n spans y (n-1)*45 to (n-1)*45+35, so
    // (85,35) is in tab 1 and x 86 is outside every cell. Message 512 is used as a pointer move,
    // 20107 as leave, 20106 as enter and 20108 as click.
    const Case cases[] = {
        // Spacing 10: cells span y 0 to 35 and 45 to 80.
        {"top-left corner marks tab 1", 10, 1, 0, 512, Pack(0, 0), 1, 1, Drawn::Yes},
        {"bottom-right corner is inside", 10, 1, 0, 512, Pack(85, 35), 1, 1, Drawn::Yes},
        {"right of the cells clears the mark", 10, 1, 1, 512, Pack(86, 10), 0, 1, Drawn::Yes},
        {"gap at y 40 clears the mark", 10, 1, 1, 512, Pack(40, 40), 0, 1, Drawn::Yes},
        {"top edge of tab 2", 10, 1, 0, 512, Pack(40, 45), 2, 1, Drawn::Yes},
        {"bottom edge of tab 2", 10, 1, 1, 512, Pack(0, 80), 2, 1, Drawn::Yes},
        {"below the last cell", 10, 1, 2, 512, Pack(40, 81), 0, 1, Drawn::Yes},
        {"x half 0xFFFF is 65535", 10, 1, 1, 512, Pack(0xFFFF, 10), 0, 1, Drawn::Yes},
        {"y half 0xFFFF is -1", 10, 1, 1, 512, Pack(40, 0xFFFF), 0, 1, Drawn::Yes},
        {"both halves 0xFFFF", 10, 1, 1, 512, static_cast<std::intptr_t>(0xFFFFFFFFu), 0, 1,
         Drawn::Yes},
        {"no mark and nothing under the pointer", 10, 1, 0, 512, Pack(200, 200), 0, 1, Drawn::Any},
        {"leave clears the mark", 10, 1, 2, 20107, 0, 0, 1, Drawn::Yes},
        {"enter does nothing", 10, 1, 0, 20106, Pack(40, 10), 0, 1, Drawn::No},
        {"other messages do nothing", 10, 1, 0, 513, Pack(40, 60), 0, 1, Drawn::No},
        {"click on tab 2 selects it", 10, 1, 0, 20108, Pack(40, 60), 0, 2, Drawn::Yes},
        {"click on the current tab draws nothing", 10, 1, 0, 20108, Pack(40, 10), 0, 1, Drawn::No},
        {"click in the gap selects nothing", 10, 1, 0, 20108, Pack(40, 40), 0, 1, Drawn::No},
        {"click on the corner of tab 2", 10, 1, 0, 20108, Pack(85, 80), 0, 2, Drawn::Yes},
        {"click on tab 1 from tab 2", 10, 2, 0, 20108, Pack(0, 0), 0, 1, Drawn::Yes},
        {"click right of the cells", 10, 1, 0, 20108, Pack(86, 60), 0, 1, Drawn::No},
        {"click with x half 0xFFFF", 10, 1, 0, 20108, Pack(0xFFFF, 60), 0, 1, Drawn::No},
        // Spacing 0: cells span y 0 to 35 and 35 to 70, sharing y 35.
        {"shared edge marks the upper tab", 0, 1, 0, 512, Pack(40, 35), 1, 1, Drawn::Yes},
        {"shared edge marks the upper tab over a mark", 0, 1, 2, 512, Pack(40, 35), 1, 1,
         Drawn::Yes},
        {"just below the shared edge", 0, 1, 0, 512, Pack(40, 36), 2, 1, Drawn::Yes},
        {"click on the shared edge from tab 1", 0, 1, 0, 20108, Pack(40, 35), 0, 2, Drawn::Yes},
        {"click on the shared edge from tab 2", 0, 2, 0, 20108, Pack(40, 35), 0, 2, Drawn::Yes},
    };

    TestWindow window(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbedTabs tabs;
        ASSERT_NE(tabs.Create(window.handle, 0, 35, kStripWidth, kStripHeight, 0xFF000000, 85, 35,
                              c.spacing),
                  0);
        tabs.AddTab(Utf16ToGbk(u"主页"));
        tabs.AddTab(Utf16ToGbk(u"搜索"));
        // SelectTab returns 0 on success, which sets up currentBefore for each case.
        ASSERT_EQ(tabs.SelectTab(c.currentBefore), 0);
        if (c.hoverBefore != 0) {
            // This is the middle of the tab's cell. For hoverBefore 2 with spacing 10, y is
            // 1*45+17=62, inside 45 to 80.
            Send(tabs, 512, Pack(40, (c.hoverBefore - 1) * (35 + c.spacing) + 17));
            ASSERT_EQ(tabs.HoverTab(), c.hoverBefore);
        }
        // Draws from the setup are cleared, so only the message under test is counted.
        tabs.draws = 0;

        EXPECT_EQ(Send(tabs, c.message, c.lParam), 0);

        EXPECT_EQ(tabs.HoverTab(), c.hoverAfter);
        EXPECT_EQ(tabs.GetCurrentTab(), c.currentAfter);
        if (c.drawn == Drawn::Yes) {
            EXPECT_GT(tabs.draws, 0);
        } else if (c.drawn == Drawn::No) {
            EXPECT_EQ(tabs.draws, 0);
        }
        // Only the page of the current tab is visible after each message.
        for (int tab = 1; tab <= 2; ++tab) {
            EXPECT_EQ(WidgetFromHandle(tabs.GetTabPage(tab))->isHidden(), tab != c.currentAfter)
                << "page " << tab;
        }
    }
}

TEST(TabExIndexes, OutOfRangeIsRefusedAndReselectingRedraws) {
    TestWindow window(false);
    ProbedTabs tabs;
    tabs.Create(window.handle, 0, 35, kStripWidth, kStripHeight);
    tabs.AddTab(Utf16ToGbk(u"主页"));
    tabs.AddTab(Utf16ToGbk(u"搜索"));
    ASSERT_EQ(tabs.GetTabCount(), 2);
    tabs.draws = 0;

    // With two tabs, 0, -1 and 3 are all outside the range 1 to 2. SelectTab returns -1 for them
    // and GetTabPage returns 0, and nothing is drawn.
    for (const int index : {0, -1, 3}) {
        EXPECT_EQ(tabs.SelectTab(index), -1) << index;
        EXPECT_EQ(tabs.GetTabPage(index), 0) << index;
    }
    EXPECT_EQ(tabs.GetCurrentTab(), 1);
    EXPECT_EQ(tabs.draws, 0);
    EXPECT_FALSE(WidgetFromHandle(tabs.GetTabPage(1))->isHidden());

    // Selecting the current tab again through SelectTab still redraws, unlike a click on the
    // current tab in the message table.
    EXPECT_EQ(tabs.SelectTab(1), 0);
    EXPECT_GT(tabs.draws, 0);
    EXPECT_FALSE(WidgetFromHandle(tabs.GetTabPage(1))->isHidden());
    EXPECT_TRUE(WidgetFromHandle(tabs.GetTabPage(2))->isHidden());

    EXPECT_EQ(tabs.SelectTab(2), 0);
    // Called with no argument, SelectTab returns the current index.
    EXPECT_EQ(tabs.SelectTab(), 2);
    EXPECT_TRUE(WidgetFromHandle(tabs.GetTabPage(1))->isHidden());
    EXPECT_FALSE(WidgetFromHandle(tabs.GetTabPage(2))->isHidden());
}

TEST(TabExPages, FirstTabBecomesCurrentAndPagesFillTheStripRightOfTheTabs) {
    TestWindow window(false);
    ProbedTabs tabs;
    // Create is called with its default colour, tab size and spacing here.
    const Handle handle = tabs.Create(window.handle, 5, 35, kStripWidth, kStripHeight);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(tabs.GetCurrentTab(), 0);
    EXPECT_EQ(tabs.GetLeft(), 5);
    EXPECT_EQ(tabs.GetTop(), 35);
    EXPECT_EQ(tabs.GetWidth(), kStripWidth);
    EXPECT_EQ(tabs.GetHeight(), kStripHeight);

    tabs.AddTab(Utf16ToGbk(u"主页"));
    // The first AddTab makes tab 1 current; the second leaves it current.
    EXPECT_EQ(tabs.GetCurrentTab(), 1);
    EXPECT_GT(tabs.draws, 0);
    tabs.AddTab(Utf16ToGbk(u"搜索"));
    EXPECT_EQ(tabs.GetCurrentTab(), 1);
    EXPECT_EQ(tabs.GetTabCount(), 2);

    QWidget* strip = WidgetFromHandle(handle);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(5, 35, kStripWidth, kStripHeight));
    for (int tab = 1; tab <= 2; ++tab) {
        QWidget* page = WidgetFromHandle(tabs.GetTabPage(tab));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->parentWidget(), strip);
        // The full size given to Create, not the width less the tab column.
        EXPECT_EQ(page->geometry(), QRect(85, 0, kStripWidth, kStripHeight)) << tab;
        EXPECT_EQ(page->isHidden(), tab == 2) << tab;
    }
    EXPECT_NE(tabs.GetTabPage(1), tabs.GetTabPage(2));
}

TEST(TabExEmpty, StripWithoutTabsRefusesEverythingAndDrawsOnlyTheSeparator) {
    TestWindow window(true);
    ProbedTabs tabs;
    ASSERT_NE(tabs.Create(window.handle, 0, 35, kStripWidth, kStripHeight), 0);

    // With no tabs, even index 1 is refused.
    for (const int index : {-1, 0, 1}) {
        EXPECT_EQ(tabs.GetTabPage(index), 0) << index;
        EXPECT_EQ(tabs.SelectTab(index), -1) << index;
    }
    // A move, a leave and a click on an empty strip change neither the current tab nor the mark.
    Send(tabs, 512, Pack(40, 10));
    Send(tabs, 20107);
    Send(tabs, 20108, Pack(40, 10));
    EXPECT_EQ(tabs.GetCurrentTab(), 0);
    EXPECT_EQ(tabs.HoverTab(), 0);
    EXPECT_EQ(tabs.GetTabCount(), 0);

    const QImage image = Grab(tabs);
    ASSERT_EQ(image.size(), QSize(kStripWidth, kStripHeight));
    int separatorPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only column 85 may differ from the window white, and the check below needs it to be
            // separator grey in every one of the 300 rows.
            if (x == 85) {
                separatorPixels += pixel == 0xFFC0C0C0 ? 1 : 0;
            } else {
                ASSERT_EQ(pixel, kWindowWhite) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(separatorPixels, kStripHeight);
}

// The strip as the main view has it: black, tabs 85 x 35 spaced 10, "主页" and "搜索".
void CreateMainViewStrip(ProbedTabs& tabs, Handle parent) {
    ASSERT_NE(tabs.Create(parent, 0, 35, kStripWidth, kStripHeight, 0xFF000000, 85, 35, 10), 0);
    tabs.AddTab(Utf16ToGbk(u"主页"));
    tabs.AddTab(Utf16ToGbk(u"搜索"));
}

TEST(TabExPainting, SeparatorSelectedBarAndHoverBar) {
    TestWindow window(true);
    ProbedTabs tabs;
    ASSERT_NO_FATAL_FAILURE(CreateMainViewStrip(tabs, window.handle));
    // Redraw is called so the grab shows the strip's painting.
    tabs.Redraw();

    QImage image = Grab(tabs);
    ASSERT_EQ(image.size(), QSize(kStripWidth, kStripHeight));
    // The separator is checked at the top and halfway down column 85.
    EXPECT_EQ(image.pixel(85, 0), 0xFFC0C0C0);
    EXPECT_EQ(image.pixel(85, 150), 0xFFC0C0C0);
    // Bar of tab 1: the bottom 3 pixels of its cell (y 32 to 34), across the tab width.
    for (const int y : {32, 33, 34}) {
        EXPECT_EQ(image.pixel(0, y), kTabExSelectedColour) << y;
        EXPECT_EQ(image.pixel(84, y), kTabExSelectedColour) << y;
    }
    EXPECT_EQ(image.pixel(0, 31), kWindowWhite);
    // x 86 stays white, so the bar covers only the tab width, x 0 to 84, and does not cross the
    // separator.
    EXPECT_EQ(image.pixel(86, 33), kWindowWhite);
    // No hover bar yet under tab 2 (cell y 45 to 80).
    EXPECT_EQ(image.pixel(0, 78), kWindowWhite);
    // The title stands in the cell above the bar.
    int titlePixels = 0;
    // Non-white pixels in tab 1's cell above its bar, y 0 to 31, are counted as the title.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 85; ++x) {
            titlePixels += image.pixel(x, y) != kWindowWhite ? 1 : 0;
        }
    }
    EXPECT_GT(titlePixels, 0);

    // y 60 lies in tab 2's cell, 45 to 80, so tab 2 is marked. Row 78 falls within its bottom bar
    // while tab 1's selected bar stays.
    Send(tabs, 512, Pack(40, 60));
    image = Grab(tabs);
    EXPECT_EQ(image.pixel(0, 78), kTabExHoverColour);
    EXPECT_EQ(image.pixel(0, 33), kTabExSelectedColour);

    // Over the current tab the selected bar stays and no hover bar shows.
    Send(tabs, 512, Pack(40, 10));
    image = Grab(tabs);
    EXPECT_EQ(image.pixel(0, 33), kTabExSelectedColour);
    EXPECT_EQ(image.pixel(0, 78), kWindowWhite);
}

// The pages are the strip's children: moving the pointer from a tab onto a page, or onto a
// control on it, takes the pointer off the tabs, and the mark goes.
TEST(TabExPointer, MovingOntoAPageClearsTheHoverMark) {
    TestWindow window(true);
    ProbedTabs tabs;
    ASSERT_NO_FATAL_FAILURE(CreateMainViewStrip(tabs, window.handle));
    Label label;
    // The page starts at x 85 in the strip, so this label covers strip x 135 to 335 and y 100 to
    // 140, which holds the third case's point (185,120).
    ASSERT_NE(label.Create(tabs.GetTabPage(1), 50, 100, 200, 40, "label"), 0);
    QWidget* strip = WidgetFromHandle(tabs.GetHandle());
    ASSERT_NE(strip, nullptr);

    struct Case {
        const char* name;
        QPoint at;  // in the strip
    };
    const Case cases[] = {
        {"the page", QPoint(300, 60)},
        {"the page next to the tabs", QPoint(86, 60)},
        {"a control on the page", QPoint(85 + 100, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer goes to tab 1 first so that each pass makes a fresh move onto tab 2 after
        // the last pass left it on the page.
        QTest::mouseMove(strip, QPoint(40, 5));
        QTest::mouseMove(strip, QPoint(40, 60));
        // Events from QTest reach the strip through the event loop, so the mark is polled with
        // qWaitFor.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tabs.HoverTab() == 2; }, 60'000));
        EXPECT_EQ(Grab(tabs).pixel(0, 78), kTabExHoverColour);

        QTest::mouseMove(strip, c.at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.HoverTab() == 0; }, 60'000));
        EXPECT_EQ(Grab(tabs).pixel(0, 78), kWindowWhite);
    }
}

TEST(TabExThreads, WorkerBuildsTheStripWhileTheUiThreadPaints) {
    TestWindow window(true);
    ProbedTabs tabs;
    std::atomic<bool> done{false};
    Handle created = 0;
    Handle page1 = 0;
    Handle page2 = 0;
    int selected = -2;
    // Every strip call runs on the worker. The main thread waits in qWaitFor, which keeps
    // processing Qt events, instead of blocking in join.
    std::thread worker([&] {
        created = tabs.Create(window.handle, 0, 35, kStripWidth, kStripHeight);
        tabs.AddTab(Utf16ToGbk(u"主页"));
        tabs.AddTab(Utf16ToGbk(u"搜索"));
        tabs.Redraw();
        page1 = tabs.GetTabPage(1);
        page2 = tabs.GetTabPage(2);
        selected = tabs.SelectTab(2);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 60'000);
    // The join happens whatever the wait returned, so the captured locals outlive the thread
    // before any assertion ends the test.
    worker.join();
    ASSERT_TRUE(finished);

    EXPECT_NE(created, 0);
    EXPECT_NE(page1, 0);
    EXPECT_NE(page2, 0);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(tabs.GetTabCount(), 2);
    EXPECT_EQ(tabs.GetCurrentTab(), 2);
    EXPECT_TRUE(WidgetFromHandle(page1)->isHidden());
    EXPECT_FALSE(WidgetFromHandle(page2)->isHidden());
    const QImage image = Grab(tabs);
    // With spacing 0, tab 2's cell is y 35 to 70, so its 3-pixel bar covers rows 67 to 69.
    EXPECT_EQ(image.pixel(0, 68), kTabExSelectedColour);  // bar of tab 2 (spacing 0)
}

// As the main view is built: the strip is filled while its window is hidden, then the window is
// shown and has to show the whole strip.
TEST(TabExPainting, StripBuiltBeforeItsWindowShowsIsDrawnWhenItShows) {
    TestWindow window(false);
    ProbedTabs tabs;
    ASSERT_NO_FATAL_FAILURE(CreateMainViewStrip(tabs, window.handle));
    tabs.Redraw();
    window.window.Show();
    QWidget* top = WidgetFromHandle(window.handle);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));

    const QImage shot = top->grab().toImage();
    // The strip's origin in the top window turns strip coordinates into positions in the
    // whole-window shot.
    const QPoint strip = WidgetFromHandle(tabs.GetHandle())->mapTo(top, QPoint(0, 0));
    EXPECT_EQ(shot.pixel(strip + QPoint(85, 150)), 0xFFC0C0C0);
    EXPECT_EQ(shot.pixel(strip + QPoint(0, 33)), kTabExSelectedColour);
    EXPECT_EQ(shot.pixel(strip + QPoint(0, 78)), kWindowWhite);
    int titlePixels = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 85; ++x) {
            titlePixels += shot.pixel(strip + QPoint(x, y)) != kWindowWhite ? 1 : 0;
        }
    }
    EXPECT_GT(titlePixels, 2 * 85);  // two titles besides the selected bar
}

}  // namespace
