#include "media/preview_loader.h"

#include <cstdint>
#include <mutex>
#include <string>

#include "globals/globals.h"
#include "platform/net/http_read_file.h"

namespace {

constexpr int kThumbnailCount = 9;

// The newest loader of a page. A loader started after another one (a newer item click) ends the
// older one at its next step, so no thumbnail shows a picture of an earlier item.
struct PageLoaders {
    std::mutex mutex;
    std::uint64_t newest = 0;
};

PageLoaders searchLoaders;
PageLoaders goodsLoaders;

// Row k of the address list goes to thumbnail k; each row is read only when reached.
void LoadPreviewThumbnails(const ListView& imageUrlList, const GlobalArray<ImageBox, 10>& thumbs,
                           PageLoaders& loaders) {
    std::uint64_t mine = 0;
    {
        std::lock_guard lock(loaders.mutex);
        mine = ++loaders.newest;
    }
    for (int k = 1; k <= kThumbnailCount; ++k) {
        {
            std::lock_guard lock(loaders.mutex);
            if (loaders.newest != mine) {
                return;
            }
        }
        const std::string address = imageUrlList.GetItemText(k, 1);
        const Bytes picture = HttpReadFile(address);
        // Checked and set under one lock: a newer loader cannot start in between and then see
        // this picture land after its own.
        std::lock_guard lock(loaders.mutex);
        if (loaders.newest != mine) {
            return;
        }
        // Empty or undecodable bytes clear the box.
        thumbs[k].SetImage(picture);
    }
}

void Supersede(PageLoaders& loaders) {
    std::lock_guard lock(loaders.mutex);
    ++loaders.newest;
}

}  // namespace

void SupersedeGoodsPreviews() {
    Supersede(goodsLoaders);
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
