#include "media/hover_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(HoverPlacement, PlacementRuleTable) {
    struct Case {
        int mouseX;
        int mouseY;
        int windowWidth;
        int k;
        PreviewPlace expected;
    };
    const Case cases[] = {
        // Window 1200 wide: x = mouseX - 780 for k 1 and 2, mouseX - 880 from k 3; y by row.
        {1100, 500, 1200, 1, {320, 100}},
        {1100, 500, 1200, 2, {320, 100}},
        {1100, 500, 1200, 3, {220, 100}},
        {1100, 500, 1200, 6, {220, -50}},
        {1100, 500, 1200, 9, {220, -175}},
        // An odd width gives a half pixel, truncated toward zero on both sides of 0.
        {1100, 500, 1201, 1, {319, 100}},
        {500, 300, 1201, 4, {-380, -250}},
        {0, 0, 0, 7, {-280, -675}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceHoverPreview(c.mouseX, c.mouseY, c.windowWidth, c.k), c.expected)
            << c.mouseX << "," << c.mouseY << " width " << c.windowWidth << " k " << c.k;
    }
}

}  // namespace
