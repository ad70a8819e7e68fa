/*
 * Tests how workers started with StartThread reach the UI. A worker creates and fills controls
 * while the UI thread reads them and pumps events, so each change a worker makes must show up
 * whole. RunOnUiThread must run its routine on qApp's thread, Delay must keep events flowing, and
 * WaitForWorkers must serve workers' calls while it counts them down. Timer and PopupMenu are
 * checked on the UI thread: a timer stops on Start(0), and a menu runs the chosen entry's routine
 * only after the popup has closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "image_bytes.h"
#include "platform/ui/edit.h"
#include "platform/ui/image_box.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/page.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/threads.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolkit.h"
#include "support/toolkit_test_env.h"
#include "ui_test_support.h"

namespace {

// A worker builds a page of controls and fills them while the UI thread keeps running and reads
// them; every read sees a control before or after a change, and the build ends complete.
TEST(Threads, WorkerBuildsControlsWhileTheUiThreadRuns) {
    TestWindow window(800, 600);
    Page page;
    Label labels[10];
    Edit edit;
    ListView list;
    ImageBox thumbs[3];
    const Bytes picture = SolidImage(6, 6, Qt::red);
    std::atomic<bool> built{false};

    // Every call in this routine runs on the worker, including the 50-row list with a zero-width
    // ID column and the three pictures. built is set last, so the UI loop ends only after every
    // call has returned.
    ASSERT_TRUE(StartThread([&] {
        page.Create(window.handle, 85, 0, 700, 500);
        for (int i = 0; i < 10; ++i) {
            labels[i].Create(page.GetHandle(), 10, 10 + 25 * i, 200, 20);
            labels[i].SetText(Gbk(u"欢迎您，") + std::to_string(i));
        }
        edit.Create(page.GetHandle(), 300, 10, 200, 25, "D:\\Pv");
        list.Create(page.GetHandle(), 300, 50, 300, 300);
        list.InsertColumn(Gbk(u"商户名"), 180);
        list.InsertColumn("ID", 0);
        for (int row = 1; row <= 50; ++row) {
            const int added = list.InsertItem();
            list.SetItemText(added, 1, Gbk(u"商户") + std::to_string(row));
            list.SetItemText(added, 2, std::to_string(1000 + row));
        }
        for (ImageBox& thumb : thumbs) {
            thumb.Create(page.GetHandle(), 10, 300, 120, 120);
            thumb.SetImage(picture);
        }
        built = true;
    }));

    // While the worker fills the list, the last row's column 2 reads either empty (row added, text
    // not yet set) or 1000 plus the row count, e.g. "1037" for row 37.
    int reads = 0;
    while (!built) {
        const int rows = list.ItemCount();
        if (rows > 0) {
            const std::string last = list.GetItemText(rows, 2);
            EXPECT_TRUE(last.empty() || last == std::to_string(1000 + rows));
        }
        (void)labels[9].Text();
        ++reads;
        // qWait(1) runs the event loop, which lets the UI thread serve calls the worker hands to
        // it between reads.
        QTest::qWait(1);
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(labels[9].Text(), Gbk(u"欢迎您，9"));
    EXPECT_EQ(edit.Text(), "D:\\Pv");
    EXPECT_EQ(list.ItemCount(), 50);
    EXPECT_EQ(list.GetItemText(50, 2), "1050");
    for (const ImageBox& thumb : thumbs) {
        EXPECT_EQ(thumb.Image(), picture);
    }
    // Controls created with the page's handle become children of the page widget and are visible
    // without an explicit show.
    EXPECT_EQ(WidgetFromHandle(labels[0].GetHandle())->parentWidget(),
              WidgetFromHandle(page.GetHandle()));
    EXPECT_TRUE(WidgetFromHandle(labels[0].GetHandle())->isVisible());
}

TEST(Threads, RunOnUiThreadRunsThereAndDelayKeepsEventsFlowing) {
    std::atomic<bool> onUiThread{false};
    std::atomic<bool> done{false};
    StartThread([&] {
        // The check runs inside the routine, so it records which thread RunOnUiThread actually
        // used.
        RunOnUiThread([&] { onUiThread = QThread::currentThread() == qApp->thread(); });
        done = true;
    });
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    // Delay runs on the UI thread for 100 ms, yet the 10 ms single-shot timer still fires, so
    // events are processed during the delay.
    Delay(100);
    EXPECT_TRUE(fired);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 60'000));
    EXPECT_TRUE(onUiThread);
}

// The count the tests wait on: a worker counts from StartThread until its routine has returned
// and let go of what it held; the wait keeps serving the worker's calls to the UI thread.
TEST(Threads, WorkersCountUntilTheirRoutineHasReturnedAndTheWaitServesTheirCalls) {
    // The shared_ptr is moved into the routine, so watched expires only once the routine's
    // captures are destroyed. This shows the worker lets go of what it held before the count drops
    // to 0.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    std::atomic<bool> go{false};
    std::atomic<bool> ranOnUiThread{false};
    ASSERT_TRUE(StartThread([held = std::move(held), &go, &ranOnUiThread] {
        while (!go) {
            QThread::msleep(1);
        }
        RunOnUiThread([&] { ranOnUiThread = QThread::currentThread() == qApp->thread(); });
    }));
    EXPECT_EQ(RunningThreads(), 1);
    // The worker is still spinning on go, so the wait gives up after 50 ms and the count stays at
    // 1.
    EXPECT_FALSE(WaitForWorkers(50));  // still held back: the wait gives up at its deadline
    EXPECT_EQ(RunningThreads(), 1);

    go = true;
    // With no deadline the wait lasts until the count reaches 0. Meanwhile it serves the worker's
    // RunOnUiThread call, which ranOnUiThread shows ran on the UI thread.
    ASSERT_TRUE(WaitForWorkers());
    EXPECT_EQ(RunningThreads(), 0);
    EXPECT_TRUE(ranOnUiThread);
    EXPECT_TRUE(watched.expired());
}

// An Id of 0 means stopped. Start with an interval and a routine gives a nonzero Id, and Start(0)
// stops the timer and sets the Id back to 0, after which no tick comes in 80 ms.
TEST(Timer, TicksUntilStoppedAndStartZeroStops) {
    Timer timer;
    EXPECT_EQ(timer.Id(), 0);
    int ticks = 0;
    timer.Start(20, [&] { ++ticks; });
    EXPECT_NE(timer.Id(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 60'000));
    timer.Start(0);
    EXPECT_EQ(timer.Id(), 0);
    const int stoppedAt = ticks;
    QTest::qWait(80);
    EXPECT_EQ(ticks, stoppedAt);
    timer.Start(0);  // stopping a stopped timer does nothing
}

TEST(PopupMenu, EntriesInOrderAndTheChosenRoutineRunsAfterTheMenuClosed) {
    TestWindow window;
    PopupMenu menu;
    const Bytes icon = SolidImage(16, 16, Qt::blue);
    std::vector<std::string> ran;
    bool menuOpenWhenRun = true;
    menu.SetColour(0xFF0000FF);
    menu.AddItem(Gbk(u"导出本条"), icon, MenuEntryKind::Item, [&] { ran.push_back("one"); });
    menu.AddItem("-", {}, MenuEntryKind::Separator, nullptr);
    menu.AddItem(Gbk(u"导出全部"), icon, MenuEntryKind::Item, [&] {
        menuOpenWhenRun = QApplication::activePopupWidget() != nullptr;
        ran.push_back("all");
    });
    menu.AddItem("-", {}, MenuEntryKind::Separator, nullptr);
    menu.AddItem(Gbk(u"下一页"), icon, MenuEntryKind::Item, [&] { ran.push_back("next"); });

    // Entries count from 1 and include the separators, so entry 3 is the second item and entries 2
    // and 4 are separators with no icon.
    ASSERT_EQ(menu.EntryCount(), 5);
    EXPECT_EQ(menu.EntryText(3), Gbk(u"导出全部"));
    EXPECT_EQ(menu.EntryKind(2), MenuEntryKind::Separator);
    EXPECT_EQ(menu.EntryIcon(5), icon);
    EXPECT_TRUE(menu.EntryIcon(4).empty());
    EXPECT_EQ(menu.Colour(), 0xFF0000FFu);

    QStringList shown;
    // Runs once the menu is open. It reads the entries in order, showing separators as "-", then
    // clicks the third action, index 2, the entry that records "all".
    QTimer::singleShot(50, [&] {
        auto* popup = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions()) {
            shown << (action->isSeparator() ? u"-"_qs : action->text());
        }
        QAction* all = popup->actions().at(2);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(all).center());
    });
    // ShowPopupMenu returns only after the menu has closed. By then only the clicked entry's
    // routine has run, and menuOpenWhenRun shows no popup was active while it ran.
    window.window.ShowPopupMenu(menu);
    EXPECT_EQ(shown, (QStringList{u"导出本条"_qs, u"-"_qs, u"导出全部"_qs, u"-"_qs, u"下一页"_qs}));
    EXPECT_EQ(ran, std::vector<std::string>{"all"});
    EXPECT_FALSE(menuOpenWhenRun);
}

}  // namespace
