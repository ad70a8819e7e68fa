/*
 * Places the preview from the pointer, half the window width and thumbnail k's offset; for
 * example, mouseX 900, width 1000 and k 1 give x = 220.
 */
#include "media/hover_placement.h"

#include <cstddef>
#include <cstdint>

PreviewPlace PlaceHoverPreview(int mouseX, int mouseY, int windowWidth, int k) {
    // at() throws for a k outside 1..9 instead of reading past the table.
    const PreviewOffset& offset = previewOffsets.at(static_cast<std::size_t>(k - 1));
    const double a = mouseX - windowWidth / 2.0;
    const double b = a + 20.0;
    const double x = b - offset.dx;
    const double y = mouseY - offset.dy;
    // Conversion truncates toward zero: -380.5 gives -380.
    return PreviewPlace{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}
