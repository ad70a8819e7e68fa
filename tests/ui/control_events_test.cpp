/*
 * Drives the Qt-backed toolkit's controls through their handle-based API and checks what comes
 * out. RecordingControl logs every message its HandleMessage receives, together with the host
 * handle and lParam, and paints a fixed bar, line and text. SketchControl paints whatever function
 * it is handed and grabs its widget as an image, so that pixels can be compared. The tests send
 * QTest input and hand-built Qt events through WidgetFromHandle, then check message order, packed
 * coordinates, composed pixels, and the behaviour of image boxes, check buttons, labels, pages and
 * windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "platform/ui/check_button.h"
#include "platform/ui/colour.h"
#include "platform/ui/control.h"
#include "platform/ui/image_box.h"
#include "platform/ui/label.h"
#include "platform/ui/page.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/toolkit.h"
#include "ui_test_support.h"

namespace {

// One recorded message: its code and its lParam, compared field by field through the defaulted
// operator==.
struct Message {
    int message;
    std::intptr_t lParam;
    bool operator==(const Message&) const = default;
};

// A custom control that records its class handler's messages and paints a bar, a line and a text.
class RecordingControl : public Control {
public:
    Handle Create(Handle parent, int x, int y, int width, int height) {
        // Passes true as the last argument, which SketchControl's CreateBase call leaves at its
        // default.
        return CreateBase(parent, x, y, width, height, 14540369, "Recording", true);
    }

    std::intptr_t HandleMessage(Handle host, Handle control, int message, std::intptr_t,
                                std::intptr_t lParam) override {
        hosts.push_back(host);
        // The handle is only checked against itself during the create message; every later message
        // has to carry this control's own handle.
        EXPECT_EQ(control, message == kMessageCreate ? control : GetHandle());
        messages.push_back({message, lParam});
        if (message == kMessagePaint) {
            // Sticky: once any paint has seen WaitsForShow true, the flag stays true.
            waitedInPaint = waitedInPaint || WaitsForShow();
            Draw();
        }
        return 0;
    }

    void Draw() {
        // The surface is held by unique_ptr and moved back into EndPaint when drawing is done.
        std::unique_ptr<PaintContext> surface = BeginPaint(true);
        GraphicsTextHint(*surface, 5);
        fontHeight = GetFontHeight(font, *surface);
        // The grey vertical line at x 85 and the blue bar from y 32 to 35 are the pixels that
        // PaintedPictureIsComposedIntoTheWindow samples at (85, 100) and (40, 33).
        PaintLine(*surface, 0xFFC0C0C0, 85, 0, 85, static_cast<float>(surface->Height()));
        PaintRect(*surface, MakeRectF(0, 32, 85, 3), 0xFF64B3FF);
        StringFormat format = CreateStringFormat(kStringFormatNoWrap | 0x20);
        SetStringFormatAlign(format, kStringAlignCenter);
        // The text is centred in an 85-wide box starting at y 8, which is the region the
        // dark-pixel count scans.
        PaintText(*surface, MakeRectF(0, 8, 85, 35), u"主页", font, 0xFF000000, format);
        EndPaint(std::move(surface));
    }

    std::vector<Message> messages;
    std::vector<Handle> hosts;
    Font font = CreateFontFromName(Gbk(u"微软雅黑"), 13);
    float fontHeight = 0;
    bool waitedInPaint = false;
};

// A custom control that paints only when told, so a grab shows its last composed picture.
class SketchControl : public Control {
public:
    using Sketch = std::function<void(PaintContext&)>;

    // Fixed placement: 300 by 200 at y 35 inside the parent.
    Handle Create(Handle parent) { return CreateBase(parent, 0, 35, 300, 200, 14540370, "Sketch"); }

    void Paint(const Sketch& sketch) {
        std::unique_ptr<PaintContext> surface = BeginPaint(true);
        sketch(*surface);
        EndPaint(std::move(surface));
    }

    // grab renders the widget, so the image holds the picture composed by the last Paint.
    QImage Picture() const { return WidgetFromHandle(GetHandle())->grab().toImage(); }
};

// Counts only the message code; lParam is ignored.
int Count(const std::vector<Message>& messages, int message) {
    int count = 0;
    for (const Message& m : messages) {
        count += m.message == message ? 1 : 0;
    }
    return count;
}

TEST(CustomControl, ClassHandlerGetsItsMessagesWithThePackedPointer) {
    TestWindow window;
    RecordingControl strip;
    const Handle handle = strip.Create(window.handle, 0, 35, 300, 200);
    ASSERT_NE(handle, 0);
    ASSERT_FALSE(strip.messages.empty());
    // The create message comes first with lParam 0, and its host is the window.
    EXPECT_EQ(strip.messages.front(), (Message{kMessageCreate, 0}));
    EXPECT_EQ(strip.hosts.front(), window.handle);

    QWidget* widget = WidgetFromHandle(handle);
    strip.messages.clear();
    // repaint paints synchronously, so the paint message is already recorded when the call
    // returns.
    widget->repaint();
    EXPECT_GE(Count(strip.messages, kMessagePaint), 1);

    strip.messages.clear();
    // lParam packs y into the high 16 bits and x into the low 16, so the point (30, 7) gives (7 <<
    // 16) | 30, which is 458782.
    QTest::mouseMove(widget, QPoint(30, 7));  // enters, then moves
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 50));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
    std::vector<Message> events;
    // Paint messages can arrive in any number while the pointer moves, so they are filtered out
    // before the order is compared.
    for (const Message& m : strip.messages) {
        if (m.message != kMessagePaint) {
            events.push_back(m);
        }
    }
    // The press and release at (40, 50) show up only as a single kEventClick; neither one gets a
    // record of its own.
    const std::vector<Message> expected = {
        {kEventPointerEnter, (7 << 16) | 30},
        {kMessageMouseMove, (7 << 16) | 30},
        {kEventClick, (50 << 16) | 40},
        {kEventPointerLeave, 0},
    };
    EXPECT_EQ(events, expected);

    strip.messages.clear();
    // Destroy delivers exactly one destroy message and resets the handle to 0.
    strip.Destroy();
    EXPECT_EQ(strip.messages, (std::vector<Message>{{kMessageDestroy, 0}}));
    EXPECT_EQ(strip.GetHandle(), 0);
}

TEST(CustomControl, PositionsLeftAndAboveTheControlPackAsTheirLow16Bits) {
    TestWindow window;
    RecordingControl strip;
    const Handle handle = strip.Create(window.handle, 0, 35, 300, 200);
    QWidget* widget = WidgetFromHandle(handle);
    strip.messages.clear();
    // Pressed inside, then dragged out to (-1, -1): the control still gets the moves.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand so that the move carries the held left button and a position outside the
    // widget.
    QMouseEvent move(QEvent::MouseMove, QPointF(-1, -1), widget->mapToGlobal(QPointF(-1, -1)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-1, -1));
    ASSERT_GE(Count(strip.messages, kMessageMouseMove), 1);
    // Keeps the lParam of the last move recorded, which is the one for the point outside.
    std::intptr_t lParam = 0;
    for (const Message& m : strip.messages) {
        if (m.message == kMessageMouseMove) {
            lParam = m.lParam;
        }
    }
    EXPECT_EQ(lParam & 0xFFFF, 0xFFFF);                // x read unsigned: 65535
    EXPECT_EQ(lParam >> 16, -1);                       // y read with its sign
    EXPECT_EQ(Count(strip.messages, kEventClick), 0);  // released outside
}

TEST(CustomControl, PaintedPictureIsComposedIntoTheWindow) {
    TestWindow window;
    RecordingControl strip;
    const Handle handle = strip.Create(window.handle, 0, 35, 300, 200);
    // Draws directly rather than waiting for a paint event, so the grab shows this picture.
    strip.Draw();
    const QImage shot = WidgetFromHandle(handle)->grab().toImage();
    EXPECT_EQ(shot.pixelColor(85, 100), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(shot.pixelColor(40, 33), QColor(0x64, 0xB3, 0xFF));
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(Qt::white));  // the window shows through
    // Counts dark pixels in the area of the centred text; more than 20 means glyphs were drawn.
    int dark = 0;
    for (int x = 20; x < 65; ++x) {
        for (int y = 8; y < 30; ++y) {
            dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);  // the title's glyphs
    // The reported height of the 13-pixel font has to lie between 13 and 26.
    EXPECT_GT(strip.fontHeight, 13.0f);
    EXPECT_LT(strip.fontHeight, 26.0f);
}

// Paint surfaces are reused: nothing an earlier paint drew, by any operation, may show through a
// later one.
TEST(CustomControl, ALaterPaintShowsNothingOfEarlierOnes) {
    const Font font = CreateFontFromName(Gbk(u"微软雅黑"), 13);
    const StringFormat clipped = CreateStringFormat(kStringFormatNoWrap);
    const StringFormat unclipped = CreateStringFormat(kStringFormatNoWrap | kStringFormatNoClip);
    constexpr Argb kDark = 0xFF102030;
    // The reference picture: every case must end up identical to this sketch drawn on a fresh
    // control.
    const SketchControl::Sketch later = [&](PaintContext& surface) {
        PaintRect(surface, MakeRectF(5, 5, 20, 20), 0xFF64B3FF);
        PaintText(surface, MakeRectF(0, 150, 85, 35), u"搜索", font, 0xFF000000, clipped);
    };
    const struct {
        const char* name;
        SketchControl::Sketch earlier;
    } cases[] = {
        {"whole surface", [&](PaintContext& s) { PaintRect(s, MakeRectF(0, 0, 300, 200), kDark); }},
        {"fractional rectangle of negative width",
         [&](PaintContext& s) { PaintRect(s, MakeRectF(150.6f, 20.3f, -40.2f, 60.7f), kDark); }},
        {"thick slanted line",
         [&](PaintContext& s) { PaintLine(s, kDark, 10.5f, 190.5f, 290.5f, 5.5f, 7.0f); }},
        {"clipped text",
         [&](PaintContext& s) {
             // More text than the 60-wide box can hold, cut off at the box edge by the clipped
             // format.
             PaintText(s, MakeRectF(100, 80, 60, 30), u"主页主页主页", font, kDark, clipped);
         }},
        {"text running out of its box",
         [&](PaintContext& s) {
             // With the no-clip flag the text spills well past the 10 by 10 box, so stray pixels
             // outside the box also have to be cleared.
             PaintText(s, MakeRectF(100, 80, 10, 10), u"主页主页主页主页", font, kDark, unclipped);
         }},
    };

    TestWindow window;
    QImage expected;
    {
        // Scoped so that the reference control is destroyed before any case runs.
        SketchControl fresh;
        fresh.Create(window.handle);
        fresh.Paint(later);
        expected = fresh.Picture();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SketchControl control;
        control.Create(window.handle);
        // Three paints, so the last one is made on the first one's surface.
        control.Paint(c.earlier);
        control.Paint(c.earlier);
        control.Paint(later);
        // Checked after the first later paint and again after the second, so both reused surfaces
        // are covered.
        EXPECT_EQ(control.Picture(), expected);
        control.Paint(later);
        EXPECT_EQ(control.Picture(), expected);
    }
}

TEST(CustomControl, WaitsForShowOnlyWhileFlaggedVisibleInAHiddenWindowOutsidePaints) {
    const Handle hidden =
        CreateTopWindow(0, Gbk(u"测试窗口"), std::nullopt, std::nullopt, 600, 400, false);
    Window host;
    // Binding a Window to the hidden handle lets the test show it later through host.Show.
    host.BindHost(0, hidden, {}, ArgbFromColour(0xFFFFFF));
    RecordingControl strip;
    EXPECT_FALSE(strip.WaitsForShow());  // not created
    strip.Create(hidden, 0, 35, 300, 200);
    // Created, and flagged visible, in a window that is not yet shown: it waits for show.
    EXPECT_TRUE(strip.WaitsForShow());
    strip.Hide();
    // Once hidden, the control no longer waits, even though its window is still hidden.
    EXPECT_FALSE(strip.WaitsForShow());
    strip.Show();

    // A grab paints the control even in a hidden window: that paint is not skipped.
    const QImage shot = WidgetFromHandle(strip.GetHandle())->grab().toImage();
    // The paint that the grab caused did not see WaitsForShow as true.
    EXPECT_FALSE(strip.waitedInPaint);
    EXPECT_EQ(shot.pixelColor(40, 33), QColor(0x64, 0xB3, 0xFF));

    host.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetFromHandle(hidden)));
    // Once the window is exposed, nothing waits any more.
    EXPECT_FALSE(strip.WaitsForShow());
    EXPECT_FALSE(strip.waitedInPaint);
    delete WidgetFromHandle(hidden);
}

TEST(Controls, BoundRoutinesRunOnEnterLeaveAndClick) {
    TestWindow window;
    ImageBox thumb;
    thumb.Create(window.handle, 10, 40, 120, 120);
    std::vector<std::string> seen;
    thumb.OnHover([&] { seen.push_back("enter"); });
    thumb.OnLeave([&] { seen.push_back("leave"); });
    thumb.OnClick([&] { seen.push_back("click"); });
    thumb.OnLeave([&] { seen.push_back("leave2"); });  // a later binding replaces the earlier
    QWidget* widget = WidgetFromHandle(thumb.GetHandle());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &enter);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
    // The first OnLeave routine never runs; enter, click and the second leave each ran once, in
    // that order.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "click", "leave2"}));
}

TEST(Controls, CheckBoxTicksBeforeItsClickRoutineAndSetDoesNotRunIt) {
    TestWindow window;
    CheckButton box;
    box.Create(window.handle, 60, 245, 120, 20, Gbk(u"是否自动登录"));
    std::vector<bool> seen;
    // The routine records the state the box is in at the moment it runs.
    box.OnClick([&] { seen.push_back(box.Checked()); });
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    // SetChecked changes the state without running the click routine.
    EXPECT_TRUE(seen.empty());
    QTest::mouseClick(WidgetFromHandle(box.GetHandle()), Qt::LeftButton, {}, QPoint(8, 10));
    // The click unticks the box from true to false before the routine runs, so the routine records
    // false.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(box.Text(), Gbk(u"是否自动登录"));
}

TEST(Controls, WindowClientInsetsPlaceControlsAndPagesHide) {
    TestWindow window(260, 330);
    Label hint;
    hint.Create(window.handle, 20, 270, 200, 20, "", {.align = kAlignCenter});
    hint.SetText(Gbk(u"打开微信.右上角【扫一扫】"));
    EXPECT_EQ(hint.Text(), Gbk(u"打开微信.右上角【扫一扫】"));
    // ArgbFromColour(255) gives 0xFFFF0000: the low byte of the colour becomes the red channel.
    hint.SetTextColour(ArgbFromColour(255));
    EXPECT_EQ(hint.TextColour(), 0xFFFF0000u);
    QWidget* label = WidgetFromHandle(hint.GetHandle());
    // A label placed at (20, 270) appears at (30, 279) in the window widget, so the client area is
    // offset by 10 across and 9 down.
    EXPECT_EQ(label->mapTo(window.Widget(), QPoint(0, 0)), QPoint(30, 279));
    EXPECT_EQ(hint.Left(), 20);

    Page page;
    // The final false leaves the page hidden until Show is called.
    page.Create(window.handle, 85, 0, 100, 100, false);
    EXPECT_FALSE(page.Visible());
    page.Show();
    EXPECT_TRUE(page.Visible());
    // A Page given parent 0 returns handle 0.
    EXPECT_EQ(Page().Create(0, 0, 0, 10, 10), 0);  // no parent: nothing is created
}

TEST(Window, TitleSizeCaptionAndDefaultFont) {
    TestWindow window(260, 330);
    window.window.SetTitle(Gbk(u"Pelvane工具"));
    window.window.SetWidth(1200);
    window.window.SetHeight(700);
    EXPECT_EQ(window.window.Title(), Gbk(u"Pelvane工具"));
    EXPECT_EQ(window.window.Width(), 1200);
    EXPECT_EQ(window.window.Height(), 700);
    // A negative left position is kept exactly as given.
    window.window.SetLeft(-88);
    window.window.SetTop(34);
    EXPECT_EQ(window.window.Left(), -88);
    EXPECT_EQ(window.window.Top(), 34);
    EXPECT_TRUE(window.Widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The application's default font in this environment is WenQuanYi Micro Hei at 13 pixels.
    EXPECT_EQ(QApplication::font().pixelSize(), 13);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), u"WenQuanYi Micro Hei"_qs);
}

TEST(Window, ClosingTheWindowEndsTheMessageLoop) {
    const Handle handle =
        CreateTopWindow(0, Gbk(u"扫码登录......"), std::nullopt, std::nullopt, 260, 330, false);
    Window window;
    window.BindHost(0, handle, {}, 0xFFFFFFFF);
    window.Show(1, 3);
    window.SetCloseAnimation(3, 3);
    QTimer::singleShot(50, [&] { WidgetFromHandle(handle)->close(); });
    // The timer closes the window after 50 ms; after the loop has returned, the Window reports
    // handle 0 and width 0.
    RunMessageLoop(handle);
    EXPECT_EQ(window.GetHandle(), 0);
    EXPECT_EQ(window.Width(), 0);
}

TEST(Colour, ArgbFromColourTable) {
    // ArgbFromColour is constexpr: the colour's low byte becomes red and its high byte becomes
    // blue, alpha defaults to 0xFF, and 160 gives alpha 0xA0.
    static_assert(ArgbFromColour(0) == 0xFF000000u);
    static_assert(ArgbFromColour(0xFF0090) == 0xFF9000FFu);
    static_assert(ArgbFromColour(0xFF8800) == 0xFF0088FFu);
    static_assert(ArgbFromColour(0xFF0000) == 0xFF0000FFu);
    static_assert(ArgbFromColour(0x606060, 160) == 0xA0606060u);
    static_assert(ArgbFromColour(0x33B97F) == 0xFF7FB933u);
    // SUCCEED records a passing assertion, because the real checks run at compile time.
    SUCCEED();
}

}  // namespace
