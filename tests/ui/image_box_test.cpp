#include <gtest/gtest.h>

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "image_bytes.h"
#include "platform/ui/image_box.h"
#include "platform/ui/qt_access.h"
#include "ui_test_support.h"

namespace {

QColor CentreColour(const ImageBox& box) {
    QWidget* widget = WidgetFromHandle(box.GetHandle());
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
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
        const QColor centre = CentreColour(box);
        EXPECT_LT(std::abs(centre.red() - c.shown.red()) +
                      std::abs(centre.green() - c.shown.green()) +
                      std::abs(centre.blue() - c.shown.blue()),
                  12);
    }
}

TEST(ImageBox, PictureIsStretchedOverTheWholeBox) {
    TestWindow window;
    ImageBox box;
    box.Create(window.handle, 0, 40, 90, 30, SolidImage(3, 3, Qt::green));
    const QImage shot = WidgetFromHandle(box.GetHandle())->grab().toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(89, 0), QPoint(0, 29), QPoint(89, 29)}) {
        EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::green)) << corner.x() << "," << corner.y();
    }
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
}

}  // namespace
