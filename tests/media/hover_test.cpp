#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <optional>

#include "globals/globals.h"
#include "media/hover_enlargement.h"
#include "media/hover_placement.h"
#include "platform/text/charset.h"
#include "platform/ui/colour.h"
#include "platform/ui/desktop.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/toolkit.h"
#include "ui/decode_gate.h"

// This file includes Qt and compiles with UTF-8 narrow literals; program texts are made GBK.

namespace {

// Bounds a hang only: a loaded machine under a sanitizer can take seconds for one tick.
constexpr int kTimeoutMs = 60'000;
// Pictures set on the UI thread are decoded on another thread; this only bounds a hang.
constexpr int kDecodeWaitMs = 30'000;
// Long enough for a running 300 ms timer to tick at least once.
constexpr int kMoreThanOneTickMs = 700;

// An 8 x 8 PNG of one colour.
Bytes Png(QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(encoded.begin(), encoded.end());
}

GlobalArray<ImageBox, 10>& ThumbsOf(HoverPage page) {
    return page == HoverPage::Home ? homeThumbs : searchThumbs;
}

// The toolkit's pointer events, as the pointer would cause them.
void SendEnter(const Control& control) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(WidgetFromHandle(control.GetHandle()), &enter);
}

void SendLeave(const Control& control) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(WidgetFromHandle(control.GetHandle()), &leave);
}

bool WaitForBox() {
    return QTest::qWaitFor([] { return hoverPreviewBox->IsCreated(); }, kTimeoutMs);
}

// Every pixel of the box shows the colour now (white: no picture, the window shows through).
bool BoxShows(QColor colour) {
    QWidget* box = WidgetFromHandle(hoverPreviewBox->GetHandle());
    if (box == nullptr) {
        return false;
    }
    const QImage shot = box->grab().toImage();
    QImage expected(shot.size(), shot.format());
    expected.fill(colour);
    return shot == expected;
}

// Moves the pointer and waits for a tick to move the box of thumbnail 1 or 2 after it (the window
// 1200 wide): proof that the timer has ticked.
bool MovePointerAndWaitForATick(int x, int y) {
    QCursor::setPos(x, y);
    return QTest::qWaitFor(
        [&] {
            return hoverPreviewBox->IsCreated() && hoverPreviewBox->Left() == x - 780 &&
                   hoverPreviewBox->Top() == y - 400;
        },
        kTimeoutMs);
}

// The globals and a 1200 x 700 main window holding both pages' nine thumbnails, with the pointer
// at screen (1100, 500), away from the window's controls.
class HoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstructGlobals();
        mainWindowHandle = CreateTopWindow(0, Utf16ToGbk(u"Pelvane工具"), std::nullopt,
                                           std::nullopt, 1200, 700, false);
        ASSERT_NE(mainWindowHandle, 0);
        mainWindow->BindHost(0, mainWindowHandle, {}, ArgbFromColour(0xFFFFFF));
        mainWindow->SetClientInsets(10, 9, -10, -11);
        for (int k = 1; k <= 9; ++k) {
            const int x = 700 + (k - 1) % 3 * 100;
            const int y = 20 + (k - 1) / 3 * 100;
            ASSERT_NE(homeThumbs[k].Create(mainWindowHandle, x, y, 95, 95), 0);
            ASSERT_NE(searchThumbs[k].Create(mainWindowHandle, x, y + 320, 95, 95), 0);
        }
        QCursor::setPos(1100, 500);
    }

    void TearDown() override {
        hoverTimer->Stop();
        if (QWidget* window = WidgetFromHandle(mainWindowHandle)) {
            window->close();
        }
        DestroyGlobals();
        mainWindowHandle = 0;
    }
};

TEST_F(HoverTest, LeaveBeforeTheFirstTickShowsNoBox) {
    const Bytes picture = Png(Qt::red);
    homeThumbs[1].SetImage(picture);
    BindHomeThumbHover();

    SendEnter(homeThumbs[1]);
    EXPECT_NE(hoverTimer->Id(), 0);
    SendLeave(homeThumbs[1]);
    EXPECT_EQ(hoverTimer->Id(), 0);

    QTest::qWait(kMoreThanOneTickMs);
    EXPECT_FALSE(hoverPreviewBox->IsCreated());
    EXPECT_EQ(homeHoverImage, picture);
}

// A picture whose decode outlasts several ticks: the box shows nothing, never the icon, until the
// one decode begun by the first tick ends, and then shows the picture; the ticks after it decode
// nothing.
TEST_F(HoverTest, APictureDecodedOverSeveralTicksShowsOnceDecodedAndIsDecodedOnce) {
    // Shown, as in the program: the box then takes its size when it is moved, not when it is drawn.
    mainWindow->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetFromHandle(mainWindowHandle)));
    const Bytes picture = Png(Qt::blue);
    DecodeGate gate;
    homeThumbs[1].SetImage(picture);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Count(picture) == 1; }, kDecodeWaitMs));
    BindHomeThumbHover();
    gate.Hold(picture);

    SendEnter(homeThumbs[1]);
    ASSERT_TRUE(WaitForBox());
    ASSERT_TRUE(gate.WaitUntilHeld(std::chrono::milliseconds(kDecodeWaitMs)));
    for (const int step : {10, 20}) {
        ASSERT_TRUE(MovePointerAndWaitForATick(1100 + step, 500 + step));
        EXPECT_TRUE(BoxShows(Qt::white));
    }

    gate.Release();
    EXPECT_TRUE(QTest::qWaitFor([] { return BoxShows(Qt::blue); }, kDecodeWaitMs));
    ASSERT_TRUE(MovePointerAndWaitForATick(1130, 530));
    EXPECT_TRUE(BoxShows(Qt::blue));
    // The thumbnail's decode and the hover's one.
    EXPECT_EQ(gate.Count(picture), 2);
    SendLeave(homeThumbs[1]);
}

TEST_F(HoverTest, EnteredPictureShowsAfterTheFirstTickAndLeaveRemovesIt) {
    struct Case {
        HoverPage page;
        int k;
        bool hasPicture;
        PreviewPlace expected;  // for the pointer at (1100, 500) and the window 1200 wide
    };
    const Case cases[] = {
        {HoverPage::Home, 1, true, {320, 100}},
        {HoverPage::Search, 9, true, {220, -175}},
        {HoverPage::Home, 4, false, {220, -50}},
    };
    ASSERT_EQ(GetMouseX(), 1100);
    ASSERT_EQ(GetMouseY(), 500);
    BindHomeThumbHover();
    BindSearchThumbHover();

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << " k " << c.k);
        ImageBox& thumb = ThumbsOf(c.page)[c.k];
        const Bytes entered = c.hasPicture ? Png(Qt::blue) : Bytes{};
        thumb.SetImage(entered);

        SendEnter(thumb);
        // A picture arriving after the enter is not the one shown.
        thumb.SetImage(Png(Qt::green));
        ASSERT_TRUE(WaitForBox());

        EXPECT_EQ(hoverPreviewBox->Width(), 500);
        EXPECT_EQ(hoverPreviewBox->Height(), 500);
        EXPECT_EQ(hoverPreviewBox->Left(), c.expected.x);
        EXPECT_EQ(hoverPreviewBox->Top(), c.expected.y);
        EXPECT_EQ(hoverPreviewBox->Image(), entered);
        EXPECT_EQ(hoverPreviewBox->Parent(), mainWindowHandle);
        // The newest control of the window lies above the others.
        QWidget* box = WidgetFromHandle(hoverPreviewBox->GetHandle());
        EXPECT_EQ(box->parentWidget()->children().constLast(), box);

        // The pointer resting still: the box stays in place with the same picture.
        QTest::qWait(kMoreThanOneTickMs);
        ASSERT_TRUE(hoverPreviewBox->IsCreated());
        EXPECT_EQ(hoverPreviewBox->Left(), c.expected.x);
        EXPECT_EQ(hoverPreviewBox->Top(), c.expected.y);
        EXPECT_EQ(hoverPreviewBox->Image(), entered);

        SendLeave(thumb);
        EXPECT_FALSE(hoverPreviewBox->IsCreated());
        EXPECT_EQ(hoverTimer->Id(), 0);
        EXPECT_EQ(c.page == HoverPage::Home ? homeHoverImage : searchHoverImage, entered);
    }
}

TEST_F(HoverTest, TheBoxDrawsTheEnteredPictureOverItsWholeSizeAtEveryTick) {
    homeThumbs[3].SetImage(Png(Qt::magenta));
    BindHomeThumbHover();
    SendEnter(homeThumbs[3]);
    ASSERT_TRUE(WaitForBox());

    // Seen over several ticks: each one creates the box again with the icon and sets the picture.
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                QWidget* box = WidgetFromHandle(hoverPreviewBox->GetHandle());
                if (box == nullptr) {
                    return false;
                }
                const QImage shot = box->grab().toImage();
                for (const QPoint at : {QPoint(2, 2), QPoint(250, 250), QPoint(497, 497)}) {
                    if (shot.pixelColor(at) != QColor(Qt::magenta)) {
                        return false;
                    }
                }
                return true;
            },
            kDecodeWaitMs));
        QTest::qWait(300);
    }
    SendLeave(homeThumbs[3]);
}

TEST_F(HoverTest, EachPageKeepsItsOwnHoverImage) {
    const Bytes homePicture = Png(Qt::red);
    const Bytes searchPicture = Png(Qt::yellow);
    homeThumbs[2].SetImage(homePicture);
    searchThumbs[2].SetImage(searchPicture);
    BindHomeThumbHover();
    BindSearchThumbHover();

    SendEnter(homeThumbs[2]);
    EXPECT_EQ(homeHoverImage, homePicture);
    EXPECT_TRUE(searchHoverImage.empty());
    SendLeave(homeThumbs[2]);

    SendEnter(searchThumbs[2]);
    EXPECT_EQ(searchHoverImage, searchPicture);
    EXPECT_EQ(homeHoverImage, homePicture);
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(hoverPreviewBox->Image(), searchPicture);
    SendLeave(searchThumbs[2]);
    EXPECT_EQ(homeHoverImage, homePicture);
    EXPECT_EQ(searchHoverImage, searchPicture);
}

TEST_F(HoverTest, BindingTwiceRunsEachRoutineOncePerEvent) {
    homeThumbs[5].SetImage(Png(Qt::cyan));
    // Each start of the timer gives it a new id: the step between two enters shows how many
    // times the enter routine ran.
    const auto enterStep = [] {
        SendEnter(homeThumbs[5]);
        const int first = hoverTimer->Id();
        SendLeave(homeThumbs[5]);
        SendEnter(homeThumbs[5]);
        const int second = hoverTimer->Id();
        SendLeave(homeThumbs[5]);
        return second - first;
    };
    BindHomeThumbHover();
    const int onceBound = enterStep();
    ASSERT_GT(onceBound, 0);

    BindHomeThumbHover();
    EXPECT_EQ(enterStep(), onceBound);

    SendEnter(homeThumbs[5]);
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(hoverPreviewBox->Image(), homeThumbs[5].Image());
    SendLeave(homeThumbs[5]);
    EXPECT_FALSE(hoverPreviewBox->IsCreated());
}

}  // namespace
