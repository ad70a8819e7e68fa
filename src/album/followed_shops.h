#pragma once

#include <cstddef>

// The loader lists at most this many shops: 100,000 (3,125 full pages), far above any real
// account. Tests may lower it.
extern std::size_t followedShopsLimit;

// State of the followed-shops loader, written by it alone: the page index of the current
// request (1 for the first page of a load) and the 1-based row just appended.
extern int shopsPageIndex;
extern int shopsLastRow;

// The body of the followed-shops thread: appends one row per followed shop to
// followedShopsList, page after page while a page holds 32 or more shops, redraws the list once
// per page and finally reports the number of rows on homeStatusLabel. A page that holds no shop
// not listed yet ends the load and adds none of its rows; the load also ends once the list holds
// followedShopsLimit rows, the last page cut short to fit.
void LoadFollowedShops();
