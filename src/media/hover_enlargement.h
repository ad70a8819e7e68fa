#pragma once

#include "platform/ui/handle.h"

// The enlarged view of a thumbnail under the pointer: 300 ms after the pointer enters one of the
// nine thumbnails of the home or the search page, a 500 x 500 copy of its picture appears near the
// pointer, follows it every 300 ms and goes when the pointer leaves. One timer (hoverTimer) and one
// box (hoverPreviewBox) serve both pages; each page keeps the picture of its last entered
// thumbnail (homeHoverImage, searchHoverImage). Everything runs on the UI thread.

enum class HoverPage { Home, Search };

// What every member does for thumbnail k (1..9) of its page.
// Keeps the thumbnail's picture as the page's hover image and starts the timer with the tick.
void OnThumbEnter(HoverPage page, int k, Routine tick);
// Shows the page's hover image in the box, 500 x 500, placed by PlaceHoverPreview.
void ShowThumbPreview(HoverPage page, int k);
// Stops the timer and removes the box; the hover images stay.
void OnThumbLeave();

// The 18 members: enter, timer tick and leave of thumbnail k of each page.
void OnHomeThumbEnter1();
void ShowHomeThumbPreview1();
void OnHomeThumbLeave1();
void OnHomeThumbEnter2();
void ShowHomeThumbPreview2();
void OnHomeThumbLeave2();
void OnHomeThumbEnter3();
void ShowHomeThumbPreview3();
void OnHomeThumbLeave3();
void OnHomeThumbEnter4();
void ShowHomeThumbPreview4();
void OnHomeThumbLeave4();
void OnHomeThumbEnter5();
void ShowHomeThumbPreview5();
void OnHomeThumbLeave5();
void OnHomeThumbEnter6();
void ShowHomeThumbPreview6();
void OnHomeThumbLeave6();
void OnHomeThumbEnter7();
void ShowHomeThumbPreview7();
void OnHomeThumbLeave7();
void OnHomeThumbEnter8();
void ShowHomeThumbPreview8();
void OnHomeThumbLeave8();
void OnHomeThumbEnter9();
void ShowHomeThumbPreview9();
void OnHomeThumbLeave9();
void OnSearchThumbEnter1();
void ShowSearchThumbPreview1();
void OnSearchThumbLeave1();
void OnSearchThumbEnter2();
void ShowSearchThumbPreview2();
void OnSearchThumbLeave2();
void OnSearchThumbEnter3();
void ShowSearchThumbPreview3();
void OnSearchThumbLeave3();
void OnSearchThumbEnter4();
void ShowSearchThumbPreview4();
void OnSearchThumbLeave4();
void OnSearchThumbEnter5();
void ShowSearchThumbPreview5();
void OnSearchThumbLeave5();
void OnSearchThumbEnter6();
void ShowSearchThumbPreview6();
void OnSearchThumbLeave6();
void OnSearchThumbEnter7();
void ShowSearchThumbPreview7();
void OnSearchThumbLeave7();
void OnSearchThumbEnter8();
void ShowSearchThumbPreview8();
void OnSearchThumbLeave8();
void OnSearchThumbEnter9();
void ShowSearchThumbPreview9();
void OnSearchThumbLeave9();

// Bind, for k = 1 to 9 in order, the pointer-enters event of the page's thumbnail k to its enter
// member and then its pointer-leaves event to its leave member. Binding again replaces the
// earlier binding.
void BindHomeThumbHover();
void BindSearchThumbHover();
