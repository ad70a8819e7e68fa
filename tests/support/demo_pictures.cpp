/*
 * Paints a 240 x 240 RGB picture from its three numbers alone, pixel by pixel in floating point,
 * and hands the bytes to PngImage for encoding. The shop sets the background, shop and item set
 * the shape's colour, and picture plus item set the shape and its offset, so the same arguments
 * always give the same PNG.
 */
#include "support/demo_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/png_image.h"

namespace demo {
namespace {

struct Rgb {
    double r, g, b;
};

constexpr std::array<Rgb, 8> kPalette = {{{232, 93, 117},
                                          {66, 133, 244},
                                          {52, 168, 83},
                                          {251, 188, 5},
                                          {155, 89, 182},
                                          {26, 188, 156},
                                          {230, 126, 34},
                                          {96, 125, 139}}};

// Linear blend where t = 0 gives a and t = 1 gives b; with inputs in 0..255 and t in 0..1, the
// result stays in 0..255 for the byte casts.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Whether the point (x, y in -1..1) lies inside shape kind.
bool InShape(int kind, double x, double y) {
    switch (kind % 4) {
        case 0:  // disc
            // Radius 0.6; the ring below keeps radii between 0.4 and the square root of 0.42.
            return x * x + y * y < 0.36;
        case 1:  // rounded square
            return std::pow(std::abs(x) / 0.55, 4) + std::pow(std::abs(y) / 0.55, 4) < 1;
        case 2:  // diamond
            return std::abs(x) + std::abs(y) < 0.7;
        default:  // ring
            return x * x + y * y < 0.42 && x * x + y * y > 0.16;
    }
}

}  // namespace

std::string GoodsPicture(int shop, int item, int picture) {
    constexpr int kSide = 240;
    const Rgb base = kPalette[static_cast<std::size_t>(shop) % kPalette.size()];
    // Both colours index the palette modulo its size: shop 2 with item 1 gives background entry 2
    // and accent entry (2 + 1 + 3) % 8 = 6.
    const Rgb accent = kPalette[static_cast<std::size_t>(shop + item + 3) % kPalette.size()];
    const Rgb white{255, 255, 255};
    // Five offsets, -0.3, -0.15, 0, 0.15 and 0.3, for picture % 5 from 0 to 4.
    const double tilt = 0.15 * (picture % 5) - 0.3;

    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kSide) * kSide * 3);
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            const double x = 2.0 * px / (kSide - 1) - 1.0;
            const double y = 2.0 * py / (kSide - 1) - 1.0;
            // The background goes from 25% of the base colour on the top row to 50% on the bottom
            // row.
            Rgb colour = Mix(white, base, 0.25 + 0.25 * (y + 1.0) / 2.0);
            // The shape, moved a little per picture, with a shadow below it.
            const double sx = x - tilt;
            const double sy = y + tilt / 2;
            if (InShape(picture + item, sx - 0.06, sy - 0.08)) {
                colour = Mix(colour, Rgb{40, 40, 40}, 0.25);
            }
            if (InShape(picture + item, sx, sy)) {
                colour = Mix(accent, white, std::clamp(0.35 - 0.3 * sy, 0.0, 1.0));
            }
            pixels.push_back(static_cast<std::uint8_t>(colour.r));
            pixels.push_back(static_cast<std::uint8_t>(colour.g));
            pixels.push_back(static_cast<std::uint8_t>(colour.b));
        }
    }
    return standin::PngImage(kSide, kSide, 3, pixels);
}

}  // namespace demo
