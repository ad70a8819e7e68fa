#include "platform/text/gbk_table.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <string>

#include "platform/text/utf8_decode.h"

namespace {

// One iconv call per character, so each entry is exactly what iconv gives for that character.
std::unique_ptr<GbkTable> BuildGbkTable() {
    auto table = std::make_unique<GbkTable>();
    table->fill(0);
    const iconv_t handle = iconv_open("GBK", "UTF-8");
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        return table;
    }
    std::string utf8;
    for (char32_t character = 0x80; character < 0x10000; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF) {
            continue;
        }
        utf8.clear();
        AppendUtf8(utf8, character);
        char* in = utf8.data();
        std::size_t inLeft = utf8.size();
        unsigned char out[4];
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        if (iconv(handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            continue;
        }
        const std::size_t length = sizeof out - outLeft;
        if (length == 1) {
            (*table)[character] = out[0];
        } else if (length == 2) {
            (*table)[character] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
        }
    }
    iconv_close(handle);
    return table;
}

}  // namespace

const GbkTable& GbkCodes() {
    // Never destroyed: a worker still converting text while the process ends must not read a
    // freed table. Still reachable through this reference, so no leak either.
    static const GbkTable& table = *BuildGbkTable().release();
    return table;
}
