#include "platform/json/gbk_plain_scan.h"

#include <cstdint>

#include "platform/json/gbk_json_encoding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool StandsForItself(unsigned char c) {
    return c >= 0x20 && c != '"' && c != '\\' && c != 0xFF;
}

#if defined(__SSE2__)

struct BlockMasks {
    std::uint64_t special = 0;   // quote, backslash, control character, 0xFF
    std::uint64_t high = 0;      // 0x81 and above: a lead byte where a character starts
    std::uint64_t notTrail = 0;  // below 0x40, 0x7F, 0xFF
};

// Quote, backslash, control character, 0xFF: the bytes that stop a scan outside a pair.
__m128i SpecialBytes(__m128i c) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    return _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(c, quote), _mm_cmpeq_epi8(c, backslash)),
        _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(c, lastControl), c), _mm_cmpeq_epi8(c, ff)));
}

// 0x81 and above.
__m128i HighBytes(__m128i c) {
    const __m128i firstHigh = _mm_set1_epi8(static_cast<char>(0x81));
    return _mm_cmpeq_epi8(_mm_max_epu8(c, firstHigh), c);
}

// One bit per byte of the 64 bytes at p.
BlockMasks Classify(const char* p) {
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i belowTrail = _mm_set1_epi8(0x3F);
    BlockMasks masks;
    for (int part = 0; part < 4; ++part) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const __m128i notTrail = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(c, belowTrail), c), _mm_cmpeq_epi8(c, del)),
            _mm_cmpeq_epi8(c, ff));
        const int shift = 16 * part;
        masks.special |=
            std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(SpecialBytes(c)))} << shift;
        masks.high |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(HighBytes(c)))}
                      << shift;
        masks.notTrail |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(notTrail))}
                          << shift;
    }
    return masks;
}

#endif

}  // namespace

const char* SkipPlainGbkBytewise(const char* p) {
    for (;;) {
        const auto c = static_cast<unsigned char>(p[0]);
        if (IsLead(c)) {
            if (!GbkJsonEncoding::IsTrail(static_cast<unsigned char>(p[1]))) {
                return p;
            }
            p += 2;
        } else if (StandsForItself(c)) {
            ++p;
        } else {
            return p;
        }
    }
}

#if defined(__SSE2__)

// 64 bytes at a time. Which high bytes are lead bytes depends on all before them: in a run
// of high bytes the leads are every other one from the run's start (a trail byte may itself
// be high). Adding a run's start bit carries through the run, which marks the runs that start
// at an even position; the leads are then their even and the other runs' odd positions.
const char* SkipPlainGbk(const char* p) {
    // Most strings of an answer (names, short texts, addresses) end within 16 bytes with no
    // byte from 0x81 up before their end: then no pair can hide the stop.
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto special = static_cast<unsigned>(_mm_movemask_epi8(SpecialBytes(first)));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(HighBytes(first)));
    if (special != 0 && (high & ((special & (0U - special)) - 1)) == 0) {
        return p + __builtin_ctz(special);
    }
    constexpr std::uint64_t kEven = 0x5555555555555555;
    std::uint64_t trailIn = 0;  // 1 when the block's first byte is the trail of a lead before
    for (;; p += 64) {
        const BlockMasks masks = Classify(p);
        const std::uint64_t high = masks.high & ~trailIn;
        const std::uint64_t starts = high & ~(high << 1);
        const std::uint64_t evenRuns = high & ~(high + (starts & kEven));
        const std::uint64_t leads = (evenRuns & kEven) | (high & ~evenRuns & ~kEven);
        const std::uint64_t trails = leads << 1 | trailIn;
        const std::uint64_t badTrails = trails & masks.notTrail;
        if ((badTrails & trailIn) != 0) {
            return p - 1;  // the lead byte that ended the block before
        }
        const std::uint64_t stops = (masks.special & ~trails) | badTrails >> 1;
        if (stops != 0) {
            return p + __builtin_ctzll(stops);
        }
        trailIn = leads >> 63;
    }
}

#else

const char* SkipPlainGbk(const char* p) {
    return SkipPlainGbkBytewise(p);
}

#endif
