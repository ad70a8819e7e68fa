/*
 * Drives both thumbnail loaders, the search page's and the home page's, against a local TLS image
 * server: each test fills a page's image-address list and runs that page's entry routine. Every
 * test loops over Pages(), so one set of expectations covers both pages. Results are read from the
 * nine thumbnails, indexed 1 to 9, and from the ordered list of paths the server recorded. That
 * list must match exactly, so an extra or repeated fetch fails. The last test runs an older loader
 * on its own thread while a newer one runs.
 */
#include "media/preview_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "album/worker_wait.h"
#include "media/media_lists_fixture.h"
#include "support/png_image.h"

namespace {

// A small grey picture whose shade tells the pictures apart.
std::string Picture(int shade) {
    // Shade times 20, cut to a byte: shade 7 gives 140 and shade 12 gives 240. Shades 1 to 12
    // therefore give twelve different byte values and so different PNG texts.
    const auto v = static_cast<std::uint8_t>(shade * 20);
    return standin::PngImage(2, 2, 1, {v, v, v, v});
}

// Lets a thumbnail's stored image be compared byte for byte with the text Picture() returns.
Bytes BytesOfText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Binds one page's loader routine to the address list it reads, reached through a function
// returning a reference, and to the global thumbnail array it fills.
struct PageCase {
    const char* name;
    Routine threadEntry;
    ListView& (*imageUrlList)();
    GlobalArray<ImageBox, 10>& thumbs;
};

std::vector<PageCase> Pages() {
    return {{"search", RunLoadPreviews, searchImageUrlList, searchThumbs},
            {"home", RunLoadGoodsPreviews, goodsImageUrlList, homeThumbs}};
}

class PreviewLoaderTest : public MediaListsTest {
protected:
    void SetUp() override {
        MediaListsTest::SetUp();
        // Each path /img/i answers with shade i, so a thumbnail's bytes show which row filled it.
        // /error answers 500 with an HTML body.
        for (int i = 1; i <= 12; ++i) {
            server_.Answer("/img/" + std::to_string(i),
                           standin::Response::Ok(Picture(i), "image/png"));
        }
        server_.Answer("/error", standin::Response::Status(500, "<html>busy</html>"));
    }

    // Clearing first keeps rows from the other page's run or an earlier click out of the list.
    // Each address goes in column 1 of a new row, in order.
    static void FillUrls(ListView& list, const std::vector<std::string>& urls) {
        list.DeleteAllItems();
        for (const std::string& url : urls) {
            list.SetItemText(list.InsertItem(), 1, url);
        }
    }

    std::vector<std::string> TargetsRequested() const {
        std::vector<std::string> targets;
        for (const standin::Request& request : server_.Requests()) {
            targets.push_back(request.target);
        }
        return targets;
    }

    std::string Img(int i) const { return server_.Url("/img/" + std::to_string(i)); }
};

TEST_F(PreviewLoaderTest, TwelveAddressesFillTheNineThumbnailsWithTheFirstNineInOrder) {
    for (const PageCase& page : Pages()) {
        SCOPED_TRACE(page.name);
        server_.ClearRequests();
        std::vector<std::string> urls;
        for (int i = 1; i <= 12; ++i) {
            urls.push_back(Img(i));
        }
        FillUrls(page.imageUrlList(), urls);

        // There are twelve rows but only nine thumbnails. Row k fills thumbnail k up to 9, and the
        // exact request list below shows rows 10 to 12 are never fetched.
        RunOnWorker(page.threadEntry);

        std::vector<std::string> expectedTargets;
        for (int k = 1; k <= 9; ++k) {
            expectedTargets.push_back("/img/" + std::to_string(k));
            EXPECT_EQ(page.thumbs[k].Image(), BytesOfText(Picture(k))) << "thumbnail " << k;
        }
        EXPECT_EQ(TargetsRequested(), expectedTargets);
    }
}

TEST_F(PreviewLoaderTest, FailedAndMissingAddressesClearTheirThumbnailsAndTheLoaderGoesOn) {
    const standin::ClosedPort closed;
    // Nothing listens on this port, so the row fails at connect and never shows in the server's
    // log.
    const std::string refused = "https://127.0.0.1:" + std::to_string(closed.Port()) + "/img/2";
    for (const PageCase& page : Pages()) {
        SCOPED_TRACE(page.name);
        server_.ClearRequests();
        for (int k = 1; k <= 9; ++k) {
            // Picture(12) is served by no row here, so a thumbnail the loader cleared differs from
            // one it left alone.
            page.thumbs[k].SetImage(BytesOfText(Picture(12)));
        }
        // An error page, a refused connection, an empty address, then a good one; no rows after.
        FillUrls(page.imageUrlList(), {Img(1), server_.Url("/error"), refused, "", Img(5)});

        RunOnWorker(page.threadEntry);

        // The refused row goes to another port and the empty row makes no request, so only three
        // paths arrive, in row order. /img/5 arriving after /error shows the loader went on past
        // the error page.
        EXPECT_EQ(TargetsRequested(), (std::vector<std::string>{"/img/1", "/error", "/img/5"}));
        for (int k = 1; k <= 9; ++k) {
            // Rows 1 and 5 fill their thumbnails. Thumbnails 2 to 4, from failed rows, and 6 to 9,
            // which have no row, end up empty instead of keeping Picture(12).
            const Bytes expected = k == 1   ? BytesOfText(Picture(1))
                                   : k == 5 ? BytesOfText(Picture(5))
                                            : Bytes{};
            EXPECT_EQ(page.thumbs[k].Image(), expected) << "thumbnail " << k;
        }
    }
}

TEST_F(PreviewLoaderTest, ANewerClickEndsTheOverrunLoaderAndTheNewerOneFillsEveryThumbnail) {
    for (const PageCase& page : Pages()) {
        SCOPED_TRACE(page.name);
        server_.ClearRequests();
        // The first item's first picture is held back until the newer loader has finished.
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> released = release->get_future().share();
        // Each page gets its own path, so this iteration's handler waits on this iteration's
        // promise. The held picture is shade 7, which no newer row serves.
        const std::string slowPath = std::string("/slow-") + page.name;
        server_.Handle(slowPath, [released](const standin::Request&) {
            released.wait_for(std::chrono::seconds(60));
            return standin::Response::Ok(Picture(7), "image/png");
        });
        // Never leaves the stand-in's connection waiting, whatever fails below.
        const std::shared_ptr<void> releaseAtEnd(nullptr, [release](void*) {
            // Normally the release below has already set the promise, and a second set_value
            // throws future_error, which is swallowed. If an ASSERT returns early, this call is
            // what wakes the held handler.
            try {
                release->set_value();
            } catch (const std::future_error&) {
            }
        });

        FillUrls(page.imageUrlList(), {server_.Url(slowPath), Img(2), Img(3)});
        // The flag is shared, so the thread's lambda keeps it alive even if the test returns
        // before the thread ends.
        auto olderDone = std::make_shared<std::atomic<bool>>(false);
        ASSERT_TRUE(StartThread([entry = page.threadEntry, olderDone] {
            entry();
            olderDone->store(true);
        }));
        // Once a request is logged, the older loader is inside row 1's slow download, so the
        // refill below happens mid-download.
        ASSERT_TRUE(WaitUntil([this] { return !server_.Requests().empty(); }));

        // A newer click refills the list and starts its own loader while the download is under
        // way.
        FillUrls(page.imageUrlList(), {Img(10), Img(11)});
        RunOnWorker(page.threadEntry);
        // The promise is set only after the newer loader has finished, so the older loader
        // receives its picture after it has been overtaken.
        release->set_value();
        ASSERT_TRUE(WaitUntil([&] { return olderDone->load(); }));

        // The older loader set nothing once overtaken and read no further row.
        EXPECT_EQ(TargetsRequested(), (std::vector<std::string>{slowPath, "/img/10", "/img/11"}));
        // The newer list's first row holds thumbnail 1 instead of shade 7. The older rows 2 and 3
        // were never requested, so thumbnails 3 to 9 stay empty.
        EXPECT_EQ(page.thumbs[1].Image(), BytesOfText(Picture(10)));
        EXPECT_EQ(page.thumbs[2].Image(), BytesOfText(Picture(11)));
        for (int k = 3; k <= 9; ++k) {
            EXPECT_TRUE(page.thumbs[k].Image().empty()) << "thumbnail " << k;
        }
    }
}

}  // namespace
