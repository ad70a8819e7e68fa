/*
 * Builds random text by rejection sampling. Kernel bytes are drawn in blocks of 64, each byte
 * below kUnbiasedLimit picks a character from the 62-character pool, and every other byte is
 * discarded until the text is long enough.
 */
#include "platform/text/random_text.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kPool = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Bytes at or above the largest multiple of the pool size would favour the first characters.
constexpr unsigned kUnbiasedLimit = 256 / kPool.size() * kPool.size();

void FillRandom(unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so it is
        // called again until the whole buffer is filled.
        const ssize_t got = getrandom(buffer, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::abort();  // the kernel's source cannot fail once initialised
        }
        buffer += got;
        size -= static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string RandomText(int length) {
    std::string text;
    // A zero or negative length gives the empty text without reading the random source.
    if (length <= 0) {
        return text;
    }
    text.reserve(static_cast<std::size_t>(length));
    std::array<unsigned char, 64> buffer{};
    while (text.size() < static_cast<std::size_t>(length)) {
        FillRandom(buffer.data(), buffer.size());
        for (const unsigned char byte : buffer) {
            // With 62 characters the limit is 248. Byte 247 gives 247 % 62 = 61, which is 'Z',
            // while bytes 248 to 255 are dropped. Once the text is long enough, the rest of the
            // block goes unused.
            if (byte < kUnbiasedLimit && text.size() < static_cast<std::size_t>(length)) {
                text += kPool[byte % kPool.size()];
            }
        }
    }
    return text;
}
