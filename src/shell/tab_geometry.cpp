/*
 * Hit-tests, offsets and lays out the rectangles of the vertical tab strip, and unpacks a pointer
 * position from a message parameter. Tab cells stack downward from y = 0 at a pitch of tabHeight +
 * tabSpacing.
 */
#include "shell/tab_geometry.h"

#include <cmath>

namespace {

// The comparison is done in double, so a point one float rounding step past an edge still counts
// as inside.
constexpr double kEdgeTolerance = 1e-7;
constexpr int kBarHeight = 3;

float Truncated(float value) {
    return std::trunc(value);
}

}  // namespace

bool IsPointInTabRect(const RectF& rect, float px, float py) {
    const double x = px;
    const double y = py;
    return x - rect.x >= -kEdgeTolerance &&
           x - (static_cast<double>(rect.x) + rect.width) <= kEdgeTolerance &&
           y - rect.y >= -kEdgeTolerance &&
           y - (static_cast<double>(rect.y) + rect.height) <= kEdgeTolerance;
}

RectF OffsetRectF(float dx, float dy, float dw, float dh, const RectF& rect) {
    return RectF{Truncated(rect.x + dx), Truncated(rect.y + dy), Truncated(rect.width + dw),
                 Truncated(rect.height + dh)};
}

int GetXFromLParam(std::intptr_t lParam) {
    return static_cast<int>(static_cast<std::uint32_t>(lParam) & 0xFFFFu);
}

int GetYFromLParam(std::intptr_t lParam) {
    // The message parameter is 32 bits wide; its high half carries y with its sign.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam)) >> 16;
}

RectF TabCellRect(int index, int tabWidth, int tabHeight, int tabSpacing) {
    // Index 3, height 30, spacing 5: y = 2 * 35 = 70.
    return MakeRectF(0, (index - 1) * (tabHeight + tabSpacing), tabWidth, tabHeight);
}

RectF TabBarRect(int index, int tabWidth, int tabHeight, int tabSpacing) {
    const int cellTop = (index - 1) * (tabHeight + tabSpacing);
    // With the same numbers the bar's y is 70 + 30 - 3 = 97.
    return MakeRectF(0, cellTop + tabHeight - kBarHeight, tabWidth, kBarHeight);
}
