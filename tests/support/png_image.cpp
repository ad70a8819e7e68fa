/*
 * Encodes 8-bit greyscale or RGB pixels as an uncompressed PNG. Each row gets filter byte 0, the
 * rows go into stored deflate blocks inside a zlib stream, and that stream is the single IDAT
 * chunk between IHDR and IEND, each chunk with its CRC. QrPicture draws a QR-style grid: fixed
 * finder, alignment and timing patterns, with the other modules set from a hash of the seed, so
 * one seed always gives the same picture.
 */
#include "support/png_image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace standin {
namespace {

// Table-driven CRC-32 over a chunk's type and data; the table is built once, on the first call.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Checksum of the uncompressed data for the zlib trailer; empty input gives 1.
std::uint32_t Adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<std::uint8_t>(byte)) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// The length counts only the data, while the CRC covers the type and the data.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    AppendBigEndian(out, Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view data) {
    std::string out("\x78\x01", 2);
    std::size_t offset = 0;
    // do-while so empty data still yields one final, empty block; the 16-bit length field caps
    // each block at 65535 bytes.
    do {
        const std::size_t length = std::min<std::size_t>(data.size() - offset, 65535);
        const bool last = offset + length == data.size();
        out.push_back(last ? '\x01' : '\x00');
        // Length low byte first, then its one's complement: 300 gives 2C 01 D3 FE.
        out.push_back(static_cast<char>(length & 0xFFu));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFFu));
        out.push_back(static_cast<char>((~length >> 8) & 0xFFu));
        out.append(data.substr(offset, length));
        offset += length;
    } while (offset < data.size());
    AppendBigEndian(out, Adler32(data));
    return out;
}

}  // namespace

std::string PngImage(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3) ||
        pixels.size() != rowBytes * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("PngImage: size and pixels disagree");
    }
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 0 for greyscale or 2 for RGB, then compression, filter and
    // interlace all 0.
    header += {8, static_cast<char>(channels == 1 ? 0 : 2), 0, 0, 0};

    std::string rows;
    // Each row grows by its filter byte: 240 x 240 RGB makes 721 x 240 = 173040 bytes, which fills
    // three stored blocks.
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows.push_back('\0');  // filter: none
        const auto* row = pixels.data() + rowBytes * static_cast<std::size_t>(y);
        rows.append(reinterpret_cast<const char*>(row), rowBytes);
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", StoredZlib(rows));
    AppendChunk(png, "IEND", {});
    return png;
}

std::string QrPicture(std::string_view seed) {
    constexpr int kModules = 37;  // a version 5 symbol
    constexpr int kQuiet = 4;
    constexpr int kScale = 5;
    // (37 + 2 x 4) x 5 = 225 pixels a side, with the quiet border left white.
    constexpr int kSide = (kModules + 2 * kQuiet) * kScale;

    std::array<std::array<bool, kModules>, kModules> dark{};
    std::array<std::array<bool, kModules>, kModules> fixed{};
    // Marks a size x size pattern plus a one-module border as fixed, clipped at the edges. For
    // size 7, ring = max(|2y - 6|, |2x - 6|) runs 0..8: rings 0 and 2 form the dark core, 6 the
    // frame and 8 the light separator; for size 5, ring 0 is the core and ring 4 the frame.
    auto finder = [&](int top, int left, int size) {
        for (int y = -1; y <= size; ++y) {
            for (int x = -1; x <= size; ++x) {
                const int row = top + y;
                const int column = left + x;
                if (row < 0 || column < 0 || row >= kModules || column >= kModules) {
                    continue;
                }
                const int ring =
                    std::max(std::abs(2 * y - (size - 1)), std::abs(2 * x - (size - 1)));
                fixed[row][column] = true;
                // Rings from the centre outwards: dark core, light, dark frame, light separator.
                dark[row][column] = size == 7 ? (ring <= 2 || ring == 6) : (ring == 0 || ring == 4);
            }
        }
    };
    finder(0, 0, 7);
    finder(0, kModules - 7, 7);
    finder(kModules - 7, 0, 7);
    finder(kModules - 9, kModules - 9, 5);  // the alignment pattern
    for (int i = 8; i < kModules - 8; ++i) {
        fixed[6][i] = fixed[i][6] = true;
        dark[6][i] = dark[i][6] = i % 2 == 0;
    }

    std::uint32_t state = 2166136261u;
    for (const char c : seed) {
        state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    for (int row = 0; row < kModules; ++row) {
        for (int column = 0; column < kModules; ++column) {
            // The state advances for every module, fixed or not, so each free module's bit depends
            // only on the seed and its position.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            if (!fixed[row][column]) {
                dark[row][column] = (state & 1u) != 0;
            }
        }
    }

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide, 0xFF);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel y = 20 maps to module row 20 / 5 - 4 = 0; negative rows lie in the quiet zone.
            const int row = y / kScale - kQuiet;
            const int column = x / kScale - kQuiet;
            if (row >= 0 && column >= 0 && row < kModules && column < kModules &&
                dark[row][column]) {
                pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = 0;
            }
        }
    }
    return PngImage(kSide, kSide, 1, pixels);
}

}  // namespace standin
