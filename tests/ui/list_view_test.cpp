/*
 * Tests the ListView wrapper over a QTreeWidget. A fixture builds three rows under three columns,
 * the third of width 0, and records each left or right click callback together with the row that
 * was current when it fired. ListView rows and columns count from 1, while topLevelItem and the
 * view's column indices count from 0. The tests drive real mouse events through QTest at the
 * viewport, then check the events, the current row, cell text, colours and cell images.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <vector>

#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/list_widget.h"
#include "platform/ui/qt_access.h"
#include "ui_test_support.h"

namespace {

// Each of rows 1 to 3 holds its number in column 1 and a bracketed string in the hidden column 3.
// The callbacks push {kind, current row}, so the tests see which row was current at the moment
// each callback ran.
struct ListFixture : ::testing::Test {
    void SetUp() override {
        list.Create(window.handle, 10, 40, 300, 200);
        // The trailing 1 asks for centred text. The alignment test shows that the second column
        // gets it and the first stays left-aligned.
        list.InsertColumn(Gbk(u"序号"), 50, 1);
        list.InsertColumn(Gbk(u"标题"), 120, 1);
        // Width 0 hides the column in the view, while its cells still hold text.
        list.InsertColumn(Gbk(u"图片组"), 0);
        for (int row = 1; row <= 3; ++row) {
            // InsertItem returns the 1-based number of the new row, so the rows come out as 1, 2
            // and 3.
            ASSERT_EQ(list.InsertItem(), row);
            list.SetItemText(row, 1, std::to_string(row));
            list.SetItemText(row, 3, "[\"u" + std::to_string(row) + "\"]");
        }
        list.OnItemLeftClick([this] { events.push_back({1, list.CurrentItem()}); });
        list.OnItemRightClick([this] { events.push_back({2, list.CurrentItem()}); });
        // dynamic_cast gives null if the handle is not a QTreeWidget. ASSERT_NE then fails SetUp,
        // so no test body runs with a null view.
        view = dynamic_cast<QTreeWidget*>(WidgetFromHandle(list.GetHandle()));
        ASSERT_NE(view, nullptr);
    }

    // Turns a 1-based row into topLevelItem's 0-based index. The centre of that item's rect is a
    // point inside the row, in viewport coordinates.
    QPoint RowPoint(int row) const {
        return view->visualItemRect(view->topLevelItem(row - 1)).center();
    }
    // A point 30 pixels below the third row's bottom edge, which is empty viewport with no row
    // under it.
    QPoint BelowLastRow() const {
        return QPoint(20, view->visualItemRect(view->topLevelItem(2)).bottom() + 30);
    }

    struct Event {
        int kind;  // 1 left, 2 right
        // The list's current row, read inside the callback; 0 means no row is current.
        int currentWhenFired;
        bool operator==(const Event&) const = default;
    };

    TestWindow window;
    ListView list;
    QTreeWidget* view = nullptr;
    std::vector<Event> events;
};

// A press on a row makes it current before the release fires the callback. A click below the rows
// clears the current row to 0 and still fires, with 0. A click past the columns on row 3 selects
// row 3. A click on the header fires nothing and leaves the current row alone.
TEST_F(ListFixture, PressMakesTheRowCurrentBeforeTheReleaseEvent) {
    enum class Where { Row2, BelowLastRow, RightOfColumnsOnRow3, Header };
    struct Case {
        Qt::MouseButton button;
        Where where;
        int currentBefore;
        std::vector<Event> expected;
        int currentAfter;
    };
    const Case cases[] = {
        {Qt::LeftButton, Where::Row2, 0, {{1, 2}}, 2},
        {Qt::RightButton, Where::Row2, 0, {{2, 2}}, 2},
        {Qt::LeftButton, Where::BelowLastRow, 2, {{1, 0}}, 0},
        {Qt::RightButton, Where::BelowLastRow, 2, {{2, 0}}, 0},
        {Qt::LeftButton, Where::RightOfColumnsOnRow3, 0, {{1, 3}}, 3},
        {Qt::LeftButton, Where::Header, 2, {}, 2},
        {Qt::RightButton, Where::Header, 2, {}, 2},
    };
    for (const Case& c : cases) {
        // The trace number combines the place and the button. For example, BelowLastRow (1) with
        // Qt::RightButton (2) gives 12.
        SCOPED_TRACE(static_cast<int>(c.where) * 10 + static_cast<int>(c.button));
        // A currentBefore of 0 is reached by clicking below the last row, which the cases show
        // clears the current row.
        if (c.currentBefore != 0) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(c.currentBefore));
        } else {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, BelowLastRow());
        }
        ASSERT_EQ(list.CurrentItem(), c.currentBefore);
        // The set-up click also fired a callback, so events are cleared before the click under
        // test.
        events.clear();
        switch (c.where) {
            case Where::Row2:
                QTest::mouseClick(view->viewport(), c.button, {}, RowPoint(2));
                break;
            case Where::BelowLastRow:
                QTest::mouseClick(view->viewport(), c.button, {}, BelowLastRow());
                break;
            case Where::RightOfColumnsOnRow3:
                // The x coordinate lies 5 pixels inside the viewport's right edge, past the
                // columns' total width of 170, while the y coordinate is on row 3.
                QTest::mouseClick(view->viewport(), c.button, {},
                                  QPoint(view->viewport()->width() - 5, RowPoint(3).y()));
                break;
            case Where::Header:
                // The header has its own viewport, so the click is sent there rather than to the
                // list's viewport.
                QTest::mouseClick(view->header()->viewport(), c.button, {},
                                  view->header()->viewport()->rect().center());
                break;
        }
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(list.CurrentItem(), c.currentAfter);
    }
}

TEST_F(ListFixture, PressOnARowThenReleaseOverTheHeaderFiresNothing) {
    // The press alone makes row 1 current. The release at y = -5 lies above the viewport, over the
    // header, so no click callback fires.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(list.CurrentItem(), 1);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(20, -5));
    EXPECT_TRUE(events.empty());
}

TEST_F(ListFixture, CellsOutsideTheListReadEmpty) {
    // Row 0, a negative row, row 4 past the last row, column 0 and column 4 past the last column
    // all read as an empty string.
    const std::pair<int, int> outside[] = {{0, 1}, {-1, 1}, {4, 1}, {1, 0}, {1, 4}, {0, 0}};
    for (const auto& [row, column] : outside) {
        EXPECT_EQ(list.GetItemText(row, column), "") << row << "," << column;
    }
    EXPECT_EQ(list.GetItemText(3, 1), "3");
    // Setting a cell in a row that does not exist adds no row; the count stays at 3.
    list.SetItemText(9, 1, "ignored");
    EXPECT_EQ(list.ItemCount(), 3);
}

TEST_F(ListFixture, WidthZeroColumnIsHiddenYetHoldsText) {
    // The view's 0-based column 2 is ListView column 3, so this check and ColumnWidth(3) describe
    // the same hidden column.
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_EQ(list.ColumnWidth(3), 0);
    EXPECT_EQ(list.ColumnWidth(2), 120);
    EXPECT_EQ(list.GetItemText(2, 3), "[\"u2\"]");
    // The first column stays left-aligned although centred was asked; the second is centred.
    EXPECT_EQ(view->topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(view->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(ListFixture, DeleteAllItemsEmptiesTheListAndItsCurrentRow) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(3));
    list.DeleteAllItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.CurrentItem(), 0);
    EXPECT_EQ(list.InsertItem(), 1);
}

TEST_F(ListFixture, RowColoursApplyToOneRowAndIgnoreRowsOutside) {
    // Colours are 0xAARRGGBB, so 0xFFFF0000 is opaque red, painted as row 2's background. Rows 0
    // and 4 lie outside the list and change nothing, and row 1 keeps opaque white.
    list.SetItemColours(2, std::nullopt, 0xFFFF0000);
    list.SetItemColours(0, std::nullopt, 0xFF00FF00);
    list.SetItemColours(4, std::nullopt, 0xFF00FF00);
    EXPECT_EQ(list.ItemBackground(2), 0xFFFF0000u);
    EXPECT_EQ(list.ItemBackground(1), 0xFFFFFFFFu);
    const QImage shot = view->viewport()->grab().toImage();
    // The pixel is sampled 20 pixels left of row 2's centre, still inside the row, and must show
    // the red background.
    EXPECT_EQ(shot.pixelColor(RowPoint(2) + QPoint(-20, 0)), QColor(0xFF, 0, 0));
}

// Both options take the same value in each pass. When they are off, the header is hidden, and
// hovering over row 2 leaves HoverRow at 0 instead of 2.
TEST(ListView, HeaderAndHoverMarkCanBeSwitchedOff) {
    TestWindow window;
    for (const bool on : {true, false}) {
        ListView list;
        list.Create(window.handle, 10, 40, 300, 200, {.showHeader = on, .hoverHighlight = on});
        list.InsertColumn("a", 100);
        list.InsertItem();
        list.InsertItem();
        auto* view = dynamic_cast<ListWidget*>(WidgetFromHandle(list.GetHandle()));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->isHeaderHidden(), !on);
        QTest::mouseMove(view->viewport(), view->visualItemRect(view->topLevelItem(1)).center());
        EXPECT_EQ(view->HoverRow(), on ? 2 : 0);
    }
}

TEST(ListView, CellImagesComeFromTheImageList) {
    TestWindow window;
    ImageList images;
    images.Init(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // AddFromBytes returns the 1-based index of the image it added, or 0 when the bytes do not
    // decode as a picture.
    EXPECT_EQ(images.AddFromBytes(Bytes(png.begin(), png.end())), 1);
    EXPECT_EQ(images.AddFromBytes(Bytes{1, 2, 3}), 0);
    ListView list;
    list.Create(window.handle, 0, 40, 300, 200, {.imageList = &images});
    list.InsertColumn("a", 50);
    list.InsertColumn("b", 80);
    list.InsertItem();
    // The last argument gives cell (1, 2) image 1. The image appears as the icon of the view's
    // 0-based column 1, and GetItemImage reads the index back.
    list.SetItemText(1, 2, "12.5", 1);
    auto* view = dynamic_cast<QTreeWidget*>(WidgetFromHandle(list.GetHandle()));
    EXPECT_FALSE(view->topLevelItem(0)->icon(1).isNull());
    EXPECT_EQ(list.GetItemImage(1, 2), 1);
    EXPECT_EQ(list.GetItemText(1, 2), "12.5");
}

}  // namespace
