/*
 * Holds the three steps shared by every hover member. Entering stores the thumbnail's picture and
 * starts the timer. Each tick builds the preview box again at the pointer, and leaving stops the
 * timer and destroys the box. The page decides which thumbnail array and which hover image are
 * used.
 */
#include "media/hover_enlargement.h"

#include <utility>

#include "globals/globals.h"
#include "globals/icons.h"
#include "media/hover_placement.h"
#include "platform/ui/desktop.h"

namespace {

constexpr int kTickMs = 300;
constexpr int kPreviewSize = 500;

GlobalArray<ImageBox, 10>& ThumbsOf(HoverPage page) {
    return page == HoverPage::Home ? homeThumbs : searchThumbs;
}

Bytes& HoverImageOf(HoverPage page) {
    return page == HoverPage::Home ? homeHoverImage : searchHoverImage;
}

}  // namespace

void OnThumbEnter(HoverPage page, int k, Routine tick) {
    HoverImageOf(page) = ThumbsOf(page)[k].Image();
    hoverTimer->Start(kTickMs, std::move(tick));
}

void ShowThumbPreview(HoverPage page, int k) {
    const int mouseX = GetMouseX();
    const int mouseY = GetMouseY();
    // A new box has no size yet, so the icon never shows before the move below.
    hoverPreviewBox->Create(mainWindowHandle, 0, 0, 0, 0, copyUrlIcon);
    hoverPreviewBox->SetImage(HoverImageOf(page));
    const PreviewPlace place = PlaceHoverPreview(mouseX, mouseY, mainWindow->Width(), k);
    hoverPreviewBox->Move(place.x, place.y, kPreviewSize, kPreviewSize);
}

void OnThumbLeave() {
    // The timer is stopped before the box is destroyed, so a later tick cannot build the box again
    // after the pointer has left.
    hoverTimer->Start(0);
    hoverPreviewBox->Destroy();
}
