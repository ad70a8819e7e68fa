#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "decode_gate.h"
#include "image_bytes.h"
#include "platform/ui/image_box.h"
#include "platform/ui/image_box_decode.h"
#include "platform/ui/qt_access.h"
#include "ui_test_support.h"

namespace {

// Bounds a hang only: pictures set on the UI thread are decoded on another thread.
constexpr int kDecodeWaitMs = 30'000;

QImage Shot(const ImageBox& box) {
    return WidgetFromHandle(box.GetHandle())->grab().toImage();
}

bool Near(QColor seen, QColor expected) {
    return std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green()) +
               std::abs(seen.blue() - expected.blue()) <
           12;
}

using ColourPoints = std::vector<std::pair<QPoint, QColor>>;

// Every point of the box shows its colour now.
bool Shows(const ImageBox& box, const ColourPoints& points) {
    const QImage shot = Shot(box);
    for (const auto& [point, colour] : points) {
        if (!Near(shot.pixelColor(point), colour)) {
            return false;
        }
    }
    return true;
}

// Waits until every point of the box shows its colour.
bool WaitUntilShown(const ImageBox& box, const ColourPoints& points) {
    return QTest::qWaitFor([&] { return Shows(box, points); }, kDecodeWaitMs);
}

QPoint Centre(const ImageBox& box) {
    return QPoint(box.Width() / 2, box.Height() / 2);
}

// A picture of four coloured quarters: red, green on top; blue, yellow below.
Bytes Quarters(int width, int height, const char* format = "PNG") {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = width / 2;
    const int h = height / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, width - w, h, Qt::green);
    painter.fillRect(0, h, w, height - h, Qt::blue);
    painter.fillRect(w, h, width - w, height - h, Qt::yellow);
    painter.end();
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return Bytes(encoded.begin(), encoded.end());
}

// Points well inside each quarter of a box of that size, with the quarter's colour.
ColourPoints QuarterPoints(int width, int height) {
    return {{QPoint(width / 4, height / 4), Qt::red},
            {QPoint(width * 3 / 4, height / 4), Qt::green},
            {QPoint(width / 4, height * 3 / 4), Qt::blue},
            {QPoint(width * 3 / 4, height * 3 / 4), Qt::yellow}};
}

// The hover view's tick on a box: created with the icon, then given the picture of quarters,
// drawn at 300 x 300. True once the picture shows.
bool ShowsTickPicture(const TestWindow& window, ImageBox& box, const Bytes& icon,
                      const Bytes& picture) {
    box.Create(window.handle, 0, 0, 0, 0, icon);
    box.SetImage(picture);
    box.Move(10, 10, 300, 300);
    return WaitUntilShown(box, QuarterPoints(300, 300));
}

TEST(ImageBox, SetGetAndClearTable) {
    TestWindow window;
    ImageBox box;
    box.Create(window.handle, 20, 40, 120, 80);
    const Bytes png = SolidImage(2, 2, Qt::red);
    const Bytes jpeg = SolidImage(8, 8, Qt::blue, "JPG");
    struct Case {
        const char* name;
        Bytes set;
        Bytes expected;
        QColor shown;  // white: no picture, the window shows through
    };
    const Case cases[] = {
        {"png", png, png, Qt::red},
        {"undecodable", Bytes{'<', 'h', 't', 'm', 'l', '>'}, {}, Qt::white},
        {"jpeg", jpeg, jpeg, Qt::blue},
        {"empty", {}, {}, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetImage(png);  // something to clear first
        box.SetImage(c.set);
        EXPECT_EQ(box.Image(), c.expected);
        EXPECT_TRUE(WaitUntilShown(box, {{Centre(box), c.shown}}));
    }
}

TEST(ImageBox, PictureIsStretchedOverTheWholeBoxAndFollowsItsSize) {
    TestWindow window;
    ImageBox box;
    box.Create(window.handle, 0, 40, 90, 30, Quarters(40, 40));
    EXPECT_TRUE(WaitUntilShown(box, QuarterPoints(90, 30)));
    const QImage shot = Shot(box);
    for (const QPoint corner : {QPoint(0, 0), QPoint(89, 0), QPoint(0, 29), QPoint(89, 29)}) {
        EXPECT_EQ(shot.pixelColor(corner).alpha(), 255) << corner.x() << "," << corner.y();
    }

    // A resized box draws the picture stretched over its new size.
    box.Move(0, 40, 40, 160);
    EXPECT_TRUE(WaitUntilShown(box, QuarterPoints(40, 160)));
}

TEST(ImageBox, LargeJpegIsDrawnAsTheWholePictureFittedToTheBox) {
    TestWindow window;
    ImageBox box;
    box.Create(window.handle, 10, 40, 120, 120);
    // Set on a worker, as the sign-in thread sets its QR code: in place when the set returns.
    const Bytes picture = Quarters(4000, 3000, "JPG");
    std::atomic<bool> set{false};
    std::thread worker([&] {
        box.SetImage(picture);
        set = true;
    });
    // The set hands the repaint to the UI thread and waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return set.load(); }, kDecodeWaitMs));
    worker.join();
    EXPECT_TRUE(WaitUntilShown(box, QuarterPoints(120, 120)));
}

TEST(ImageBox, CreateOnAnExistingBoxKeepsItsPlaceAndDestroyReleasesThePicture) {
    TestWindow window;
    ImageBox box;
    const Handle first = box.Create(window.handle, 0, 0, 0, 0, SolidImage(2, 2, Qt::red));
    box.Move(15, 50, 500, 500);
    const Bytes icon = SolidImage(16, 16, Qt::blue);
    EXPECT_EQ(box.Create(window.handle, 0, 0, 0, 0, icon), first);
    EXPECT_EQ(box.Width(), 500);
    EXPECT_EQ(box.Left(), 15);
    EXPECT_EQ(box.Image(), icon);
    box.Destroy();
    EXPECT_FALSE(box.IsCreated());
    EXPECT_TRUE(box.Image().empty());
    box.Destroy();  // nothing to destroy: no effect
    EXPECT_NE(box.Create(window.handle, 0, 0, 10, 10), first);
}

// The hover view's tick: the box is created again with the icon, then given the same picture.
TEST(ImageBox, TheSamePictureSetAgainAfterTheIconStaysShown) {
    TestWindow window;
    ImageBox box;
    const Bytes icon = SolidImage(16, 16, Qt::blue);
    const Bytes picture = Quarters(64, 64, "JPG");
    ASSERT_TRUE(ShowsTickPicture(window, box, icon, picture));

    for (int tick = 0; tick < 3; ++tick) {
        box.Create(window.handle, 0, 0, 0, 0, icon);
        EXPECT_EQ(box.Image(), icon);
        box.SetImage(picture);
        EXPECT_EQ(box.Image(), picture);
        QTest::qWait(50);
        EXPECT_TRUE(WaitUntilShown(box, QuarterPoints(300, 300)));
    }
}

// The tick again, with a decode that lasts longer than a tick: the decode under way carries on and
// the box keeps what it showed until the picture is decoded.
TEST(ImageBox, TheSamePictureSetAgainWhileItIsDecodedWaitsForThatDecode) {
    const Bytes icon = SolidImage(16, 16, Qt::blue);
    const Bytes picture = Quarters(64, 64, "JPG");
    struct Case {
        const char* name;
        Bytes before;  // shown when the picture is set
        QColor seen;   // until the picture is decoded; white: no picture
    };
    const Case cases[] = {
        {"new box", {}, Qt::white},
        {"box showing a picture", SolidImage(4, 4, Qt::magenta), Qt::magenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window;
        ImageBox box;
        box.Create(window.handle, 0, 0, 0, 0, icon);
        if (!c.before.empty()) {
            box.SetImage(c.before);
            box.Move(10, 10, 300, 300);
            ASSERT_TRUE(WaitUntilShown(box, {{QPoint(150, 150), c.seen}}));
        }
        DecodeGate gate;
        gate.Hold(picture);
        box.SetImage(picture);
        box.Move(10, 10, 300, 300);
        ASSERT_TRUE(gate.WaitUntilHeld(std::chrono::milliseconds(kDecodeWaitMs)));

        for (int tick = 0; tick < 3; ++tick) {
            box.Create(window.handle, 0, 0, 0, 0, icon);
            box.SetImage(picture);
            QCoreApplication::processEvents();
            EXPECT_TRUE(Shows(box, {{QPoint(5, 5), c.seen}, {QPoint(150, 150), c.seen}}));
        }
        gate.Release();
        EXPECT_TRUE(WaitUntilShown(box, QuarterPoints(300, 300)));
        EXPECT_EQ(gate.Count(picture), 1);
    }
}

// The decoding thread may reach the icon of a tick before the tick sets the picture again: the
// icon is never drawn over the picture.
TEST(ImageBox, AnIconDecodedBetweenTheTicksTwoSetsIsNeverDrawn) {
    TestWindow window;
    ImageBox box;
    const Bytes icon = SolidImage(16, 16, Qt::blue);
    const Bytes picture = Quarters(64, 64, "JPG");
    ASSERT_TRUE(ShowsTickPicture(window, box, icon, picture));
    DecodeGate gate;
    gate.Hold(picture);  // a second decode of the picture would not end

    box.Create(window.handle, 0, 0, 0, 0, icon);
    ASSERT_TRUE(DecodeGate::WaitForDecodesAskedSoFar(std::chrono::milliseconds(kDecodeWaitMs)));
    box.SetImage(picture);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shows(box, QuarterPoints(300, 300)));
    EXPECT_EQ(gate.Count(picture), 0);
}

TEST(ImageBox, BytesThatStartLikeAPictureButDoNotDecodeLeaveNoPicture) {
    TestWindow window;
    ImageBox box;
    box.Create(window.handle, 20, 40, 60, 60, SolidImage(2, 2, Qt::red));
    ASSERT_TRUE(WaitUntilShown(box, {{QPoint(30, 30), Qt::red}}));
    Bytes broken = SolidImage(8, 8, Qt::blue);
    broken.resize(20);  // the PNG signature and a cut header

    box.SetImage(broken);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Image().empty(); }, kDecodeWaitMs));
    EXPECT_TRUE(WaitUntilShown(box, {{QPoint(30, 30), Qt::white}}));
}

// A block whose size does not fit 32 bits: the reader gets all of it, not the size cut to 32 bits.
TEST(ImageBox, DecodingTakesSizesBeyondThirtyTwoBits) {
    const std::size_t size = (std::size_t{1} << 32) + 8;
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    const std::unique_ptr<void, void (*)(void*)> unmap(
        block, [](void* p) { munmap(p, (std::size_t{1} << 32) + 8); });
    const Bytes png = SolidImage(5, 3, Qt::green);
    std::memcpy(block, png.data(), png.size());
    const auto* data = static_cast<const std::uint8_t*>(block);

    EXPECT_TRUE(IsPictureFormat(data, size));
    const QImage image = DecodePicture(data, size, QSize());
    EXPECT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(DecodePicture(data, size, QSize(10, 6)).size(), QSize(10, 6));
}

TEST(ImageBox, GetSeesEachSetWholeWhileAWorkerSets) {
    TestWindow window;
    ImageBox box;
    box.Create(window.handle, 0, 40, 50, 50);
    const Bytes a = SolidImage(4, 4, Qt::red);
    const Bytes b = SolidImage(40, 40, Qt::blue, "JPG");
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            box.SetImage(i % 2 == 0 ? a : b);
        }
        done = true;
    });
    int reads = 0;
    while (!done) {
        const Bytes seen = box.Image();
        EXPECT_TRUE(seen.empty() || seen == a || seen == b);
        ++reads;
        QCoreApplication::processEvents();
    }
    worker.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(box.Image(), b);
    EXPECT_TRUE(WaitUntilShown(box, {{QPoint(25, 25), Qt::blue}}));
}

}  // namespace
