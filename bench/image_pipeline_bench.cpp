// GUI-thread stalls while nine large JPEGs go into the thumbnails and while the hover view ticks
// over one of them, each against an idle event loop of the same length measured in the same run,
// and the memory the pictures hold. Run by scripts/bench-images.
//
//   bench_image_pipeline [rounds] [hover seconds]

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "globals/globals.h"
#include "media/hover_enlargement.h"
#include "platform/text/charset.h"
#include "platform/ui/colour.h"
#include "platform/ui/toolkit.h"
#include "series.h"

namespace {

constexpr int kPictureWidth = 4000;  // 12 megapixels
constexpr int kPictureHeight = 3000;

// A photo-like 12 MP JPEG: smooth shapes and grain, so it compresses like a camera picture.
Bytes LargeJpeg(int seed) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, kPictureWidth, kPictureHeight);
    sky.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(random.bounded(kPictureWidth), random.bounded(kPictureHeight),
                            random.bounded(50, 800), random.bounded(50, 800));
    }
    painter.end();
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const int grain = static_cast<int>(random.bounded(17)) - 8;
            const QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return Bytes(encoded.begin(), encoded.end());
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

struct Stalls {
    double max = 0;  // the longest time the UI thread was busy
    double p99 = 0;  // the 99th percentile of the same
};

// Runs the UI thread's event loop until done() holds (checked each millisecond) and measures the
// gaps between two runs of a 1 ms timer, less the 1 ms: how long the UI thread was busy.
Stalls MeasureStalls(const std::function<bool()>& done) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    std::vector<double> gaps;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.push_back(std::max(0.0, static_cast<double>(now - last) / 1e6 - 1.0));
        last = now;
        if (done()) {
            loop.quit();
        }
    });
    timer.start(1);
    loop.exec();
    std::sort(gaps.begin(), gaps.end());
    return {gaps.back(), gaps[gaps.size() * 99 / 100]};
}

std::function<bool()> For(qint64 ms) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock, ms] { return clock->elapsed() >= ms; };
}

// Per round: the longest stall and the 99th percentile.
struct Figures {
    Series max;
    Series p99;
    void Add(Stalls stalls) {
        max.values.push_back(stalls.max);
        p99.values.push_back(stalls.p99);
    }
};

void PrintSeries(const char* name, const Series& series) {
    std::printf("  %-32s min %8.1f  median %8.1f  max %8.1f ms\n", name, series.Min(),
                series.Median(), series.Max());
}

void Print(const char* name, const Figures& measured, const Figures& anchor) {
    std::printf("%s (per round: longest stall, 99th percentile)\n", name);
    PrintSeries("longest stall", measured.max);
    PrintSeries("anchor, idle loop: longest", anchor.max);
    std::printf("  ratio of medians %.2f\n", measured.max.Median() / anchor.max.Median());
    PrintSeries("99th percentile", measured.p99);
    PrintSeries("anchor, idle loop: 99th pct", anchor.p99);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int hoverMs = (argc > 2 ? std::max(1, std::atoi(argv[2])) : 3) * 1000;

    ConstructGlobals();
    if (!InitToolkitModule() || !InitToolkit(LoadModuleFromMemory({}), true, {}, "", "",
                                             Utf16ToGbk(u"微软雅黑"), 13, 0, 5)) {
        std::fprintf(stderr, "no toolkit\n");
        return 1;
    }
    mainWindowHandle = CreateTopWindow(0, "bench", std::nullopt, std::nullopt, 1200, 700, false);
    mainWindow->BindHost(0, mainWindowHandle, {}, ArgbFromColour(0xFFFFFF));
    for (int k = 1; k <= 9; ++k) {
        homeThumbs[k].Create(mainWindowHandle, 700 + (k - 1) % 3 * 125, 60 + (k - 1) / 3 * 125, 120,
                             120);
    }
    mainWindow->Show();

    std::fprintf(stderr, "making nine %dx%d JPEGs...\n", kPictureWidth, kPictureHeight);
    std::vector<Bytes> pictures;
    std::size_t total = 0;
    for (int i = 1; i <= 9; ++i) {
        pictures.push_back(LargeJpeg(i));
        total += pictures.back().size();
    }
    std::printf("nine %dx%d JPEGs, %.1f MB encoded in all\n", kPictureWidth, kPictureHeight,
                static_cast<double>(total) / 1e6);
    MeasureStalls(For(500));  // settle
    const long idleKiB = ResidentKiB();

    Figures load;
    Figures loadIdle;
    Figures hover;
    Figures hoverIdle;
    long afterLoadKiB = 0;
    long afterHoverKiB = 0;
    for (int round = 0; round < rounds; ++round) {
        // As the thumbnail loader does: its worker has each of the nine boxes set on the UI
        // thread, one after the other, and the decodes run off it.
        for (int k = 1; k <= 9; ++k) {
            homeThumbs[k].SetImage({});
        }
        std::atomic<bool> loaded{false};
        QElapsedTimer clock;
        clock.start();
        std::thread loader([&] {
            for (int k = 1; k <= 9; ++k) {
                RunOnUiThread(
                    [&] { homeThumbs[k].SetImage(pictures[static_cast<std::size_t>(k - 1)]); });
            }
            loaded = true;
        });
        // Also the paints and decodes the sets leave behind.
        std::optional<qint64> end;
        load.Add(MeasureStalls([&] {
            if (!end && loaded) {
                end = clock.elapsed() + 300;
            }
            return end && clock.elapsed() >= *end;
        }));
        loader.join();
        loadIdle.Add(MeasureStalls(For(clock.elapsed())));
        if (round == 0) {
            afterLoadKiB = ResidentKiB();
        }

        // The pointer resting on thumbnail 1: the tick sets the hover view every 300 ms.
        QCursor::setPos(900, 400);
        OnThumbEnter(HoverPage::Home, 1, ShowHomeThumbPreview1);
        hover.Add(MeasureStalls(For(hoverMs)));
        OnThumbLeave();
        hoverIdle.Add(MeasureStalls(For(hoverMs)));
        if (round == 0) {
            afterHoverKiB = ResidentKiB();
        }
    }

    std::printf("rounds: %d, hover: %d ms per round\n", rounds, hoverMs);
    Print("stall while nine load", load, loadIdle);
    Print("stall while the hover ticks", hover, hoverIdle);
    std::printf(
        "memory above the idle tool: after nine %.0f MB, after hover %.0f MB "
        "(idle %.0f MB)\n",
        static_cast<double>(afterLoadKiB - idleKiB) / 1024.0,
        static_cast<double>(afterHoverKiB - idleKiB) / 1024.0,
        static_cast<double>(idleKiB) / 1024.0);
    std::fflush(nullptr);
    _exit(0);
}
