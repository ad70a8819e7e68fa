#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// A PNG file of 8-bit pixels, rows top to bottom: one byte per pixel for grey (channels 1), three
// for RGB (channels 3). Stored without compression: the pictures are small and go over loopback.
std::string PngImage(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

// A black-and-white picture that looks like a QR code, its modules chosen by the seed. Nothing
// decodes it: a stand-in has no phone to scan it.
std::string QrPicture(std::string_view seed);

}  // namespace standin
