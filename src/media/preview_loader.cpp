#include "media/preview_loader.h"

#include <string>

#include "globals/globals.h"
#include "platform/net/http_read_file.h"

namespace {

constexpr int kThumbnailCount = 9;

// Row k of the address list goes to thumbnail k. Each row is read only when reached, so a loader
// overtaken by a newer click takes the remaining addresses from the refilled list.
void LoadPreviewThumbnails(const ListView& imageUrlList, const GlobalArray<ImageBox, 10>& thumbs) {
    for (int k = 1; k <= kThumbnailCount; ++k) {
        const std::string address = imageUrlList.GetItemText(k, 1);
        // Empty or undecodable bytes clear the box.
        thumbs[k].SetImage(HttpReadFile(address));
    }
}

}  // namespace

void LoadResultPreviews() {
    LoadPreviewThumbnails(searchImageUrlList(), searchThumbs);
}

void LoadGoodsPreviews() {
    LoadPreviewThumbnails(goodsImageUrlList(), homeThumbs);
}

void RunLoadPreviews() {
    LoadResultPreviews();
}

void RunLoadGoodsPreviews() {
    LoadGoodsPreviews();
}
