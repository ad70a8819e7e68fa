#include "media/preview_loader.h"

#include <atomic>
#include <cstdint>
#include <string>

#include "globals/globals.h"
#include "platform/net/http_read_file.h"
#include "platform/ui/toolkit.h"

namespace {

constexpr int kThumbnailCount = 9;

// The newest loader of a page. An item click, and a loader started after another one, end the
// older loader at its next step, so no thumbnail shows a picture of an earlier item.
struct PageLoaders {
    std::atomic<std::uint64_t> newest = 0;
};

PageLoaders searchLoaders;
PageLoaders goodsLoaders;

// Row k of the address list goes to thumbnail k; each row is read only when reached.
void LoadPreviewThumbnails(const ListView& imageUrlList, const GlobalArray<ImageBox, 10>& thumbs,
                           PageLoaders& loaders) {
    const std::uint64_t mine = ++loaders.newest;
    for (int k = 1; k <= kThumbnailCount; ++k) {
        if (loaders.newest != mine) {
            return;
        }
        const std::string address = imageUrlList.GetItemText(k, 1);
        const Bytes picture = HttpReadFile(address);
        // Checked and set on the UI thread, where item clicks run: a click cannot come between
        // the check and the set. The box decodes off the UI thread all the same.
        bool overtaken = false;
        RunOnUiThread([&] {
            overtaken = loaders.newest != mine;
            if (!overtaken) {
                // Empty or undecodable bytes clear the box.
                thumbs[k].SetImage(picture);
            }
        });
        if (overtaken) {
            return;
        }
    }
}

void Supersede(PageLoaders& loaders) {
    ++loaders.newest;
}

}  // namespace

void SupersedeGoodsPreviews() {
    Supersede(goodsLoaders);
}

void SupersedeResultPreviews() {
    Supersede(searchLoaders);
}

void LoadResultPreviews() {
    LoadPreviewThumbnails(searchImageUrlList(), searchThumbs, searchLoaders);
}

void LoadGoodsPreviews() {
    LoadPreviewThumbnails(goodsImageUrlList(), homeThumbs, goodsLoaders);
}

void RunLoadPreviews() {
    LoadResultPreviews();
}

void RunLoadGoodsPreviews() {
    LoadGoodsPreviews();
}
