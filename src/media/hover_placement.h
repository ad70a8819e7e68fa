#pragma once

#include <array>

// Where the enlarged view of a thumbnail goes, relative to the pointer.

struct PreviewOffset {
    double dx;
    double dy;
};

// Offsets of thumbnails 1 to 9 (element k - 1 for thumbnail k), the same on both pages. dx is 200
// only for thumbnails 1 and 2; dy follows the row (1-3, 4-6, 7-9).
inline constexpr std::array<PreviewOffset, 9> previewOffsets = {{
    {200.0, 400.0},
    {200.0, 400.0},
    {300.0, 400.0},
    {300.0, 550.0},
    {300.0, 550.0},
    {300.0, 550.0},
    {300.0, 675.0},
    {300.0, 675.0},
    {300.0, 675.0},
}};

struct PreviewPlace {
    int x;
    int y;
    bool operator==(const PreviewPlace&) const = default;
};

// Top-left corner of the enlarged view of thumbnail k (1..9) for the pointer at screen position
// (mouseX, mouseY) and a main window windowWidth pixels wide. The screen position is used as it is
// for a place among the window's controls; the result is not clamped to the window.
PreviewPlace PlaceHoverPreview(int mouseX, int mouseY, int windowWidth, int k);
