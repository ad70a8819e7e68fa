#pragma once

// State of the followed-shops loader, written by it alone: the page index of the current
// request (1 for the first page of a load) and the 1-based row just appended.
extern int shopsPageIndex;
extern int shopsLastRow;

// The body of the followed-shops thread: appends one row per followed shop to
// followedShopsList, page after page while a page holds 32 or more shops, redraws the list once
// per page and finally reports the number of rows on homeStatusLabel. A page that holds no shop
// not listed yet ends the load and adds none of its rows.
void LoadFollowedShops();
