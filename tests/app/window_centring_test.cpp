/*
 * Checks that CentredPosition places a 1200 by 700 view at half the screen's spare room on each
 * axis, with halves truncated toward zero, so a smaller screen gives a negative offset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/window_centring.h"

TEST(WindowCentringTest, CentresTheMainViewTruncatingTowardZero) {
    struct Case {
        int screenWidth, screenHeight;
        int left, top;
    };
    const std::vector<Case> cases = {
        {1366, 768, 83, 34},    {1365, 767, 82, 33},  // 82.5 and 33.5
        {1023, 599, -88, -50},                        // -88.5 gives -88, not -89
        {1200, 700, 0, 0},      {1199, 699, 0, 0},    // -0.5 gives 0
        {1920, 1080, 360, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " x " << c.screenHeight);
        // The same function serves both axes: (1365 - 1200) / 2 is 82.5, which becomes 82, and
        // (1023 - 1200) / 2 is -88.5, which becomes -88.
        EXPECT_EQ(CentredPosition(c.screenWidth, 1200), c.left);
        EXPECT_EQ(CentredPosition(c.screenHeight, 700), c.top);
    }
}
