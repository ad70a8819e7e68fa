#pragma once

// Clicks on the main view's item and image-address lists, and the copy items of the address
// lists' menus. Each runs on the UI thread and works on the list's current row.

// Left click on an item list: highlights the row, shows its title, lists its image addresses
// and starts the page's thumbnail loader (the home page's only while previews are ticked).
void OnGoodsClicked();
void OnResultClicked();

// Right click: highlights the row and opens the list's pop-up menu.
void OnGoodsRightClicked();
void OnResultRightClicked();
void OnGoodsImageUrlRightClicked();
void OnImageUrlRightClicked();

// Left click on an address list: the home page's highlights the row; the search page's does
// nothing.
void OnGoodsImageUrlClicked();
void OnImageUrlClicked();

// The copy items: column 1 of the address list's current row onto the clipboard.
void CopySelectedGoodsImageUrl();
void CopySelectedImageUrl();
