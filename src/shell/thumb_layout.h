#pragma once

// Place of thumbnail k (1 to 9) on either page: three per row, 120 x 120 each.
struct ThumbRect {
    int x;
    int y;
    int width;
    int height;
};

ThumbRect ThumbRectOf(int k);
