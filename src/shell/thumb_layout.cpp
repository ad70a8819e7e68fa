/*
 * Maps thumbnail k to its fixed cell of a 3 by 3 grid; k = 5 gives (825, 355).
 */
#include "shell/thumb_layout.h"

ThumbRect ThumbRectOf(int k) {
    constexpr int kSize = 120;
    constexpr int kColumnX[] = {700, 825, 950};
    constexpr int kRowY[] = {230, 355, 480};
    const int index = k - 1;
    return {kColumnX[index % 3], kRowY[index / 3], kSize, kSize};
}
