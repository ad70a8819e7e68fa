/*
 * Defines the 54 named hover members with one macro, and binds the enter and leave members of each
 * page's nine thumbnails. Each enter member passes its own Show member as the timer tick, so the
 * tick knows its page and thumbnail number without any shared state. BindThumbHover walks
 * thumbnails 1 to 9 and takes each one's pair from the page's table.
 */
#include <array>
#include <cstddef>

#include "globals/globals.h"
#include "media/hover_enlargement.h"

// The named members are thin entries into the three routines of hover_enlargement.cpp.
#define PELVANE_HOVER_MEMBER(Page, k)                                  \
    void On##Page##ThumbEnter##k() {                                   \
        OnThumbEnter(HoverPage::Page, k, Show##Page##ThumbPreview##k); \
    }                                                                  \
    void Show##Page##ThumbPreview##k() {                               \
        ShowThumbPreview(HoverPage::Page, k);                          \
    }                                                                  \
    void On##Page##ThumbLeave##k() {                                   \
        OnThumbLeave();                                                \
    }

// Each expansion defines three functions; the page reaches the shared routines as the HoverPage
// value and the number as the literal k.
PELVANE_HOVER_MEMBER(Home, 1)
PELVANE_HOVER_MEMBER(Home, 2)
PELVANE_HOVER_MEMBER(Home, 3)
PELVANE_HOVER_MEMBER(Home, 4)
PELVANE_HOVER_MEMBER(Home, 5)
PELVANE_HOVER_MEMBER(Home, 6)
PELVANE_HOVER_MEMBER(Home, 7)
PELVANE_HOVER_MEMBER(Home, 8)
PELVANE_HOVER_MEMBER(Home, 9)
PELVANE_HOVER_MEMBER(Search, 1)
PELVANE_HOVER_MEMBER(Search, 2)
PELVANE_HOVER_MEMBER(Search, 3)
PELVANE_HOVER_MEMBER(Search, 4)
PELVANE_HOVER_MEMBER(Search, 5)
PELVANE_HOVER_MEMBER(Search, 6)
PELVANE_HOVER_MEMBER(Search, 7)
PELVANE_HOVER_MEMBER(Search, 8)
PELVANE_HOVER_MEMBER(Search, 9)

#undef PELVANE_HOVER_MEMBER

namespace {

// The enter and leave members of one thumbnail, kept as plain function pointers so the two tables
// can be constexpr.
struct HoverPair {
    void (*enter)();
    void (*leave)();
};

using HoverPairs = std::array<HoverPair, 9>;

constexpr HoverPairs homePairs = {{
    {OnHomeThumbEnter1, OnHomeThumbLeave1},
    {OnHomeThumbEnter2, OnHomeThumbLeave2},
    {OnHomeThumbEnter3, OnHomeThumbLeave3},
    {OnHomeThumbEnter4, OnHomeThumbLeave4},
    {OnHomeThumbEnter5, OnHomeThumbLeave5},
    {OnHomeThumbEnter6, OnHomeThumbLeave6},
    {OnHomeThumbEnter7, OnHomeThumbLeave7},
    {OnHomeThumbEnter8, OnHomeThumbLeave8},
    {OnHomeThumbEnter9, OnHomeThumbLeave9},
}};

constexpr HoverPairs searchPairs = {{
    {OnSearchThumbEnter1, OnSearchThumbLeave1},
    {OnSearchThumbEnter2, OnSearchThumbLeave2},
    {OnSearchThumbEnter3, OnSearchThumbLeave3},
    {OnSearchThumbEnter4, OnSearchThumbLeave4},
    {OnSearchThumbEnter5, OnSearchThumbLeave5},
    {OnSearchThumbEnter6, OnSearchThumbLeave6},
    {OnSearchThumbEnter7, OnSearchThumbLeave7},
    {OnSearchThumbEnter8, OnSearchThumbLeave8},
    {OnSearchThumbEnter9, OnSearchThumbLeave9},
}};

void BindThumbHover(const GlobalArray<ImageBox, 10>& thumbs, const HoverPairs& pairs) {
    for (int k = 1; k <= 9; ++k) {
        // The pair table counts from 0 while the thumbnails count from 1: k = 1 takes pairs[0] and
        // binds thumbs[1], and this loop never binds thumbs[0].
        const HoverPair& pair = pairs[static_cast<std::size_t>(k - 1)];
        thumbs[k].OnHover(pair.enter);
        thumbs[k].OnLeave(pair.leave);
    }
}

}  // namespace

void BindHomeThumbHover() {
    BindThumbHover(homeThumbs, homePairs);
}

void BindSearchThumbHover() {
    BindThumbHover(searchThumbs, searchPairs);
}
