#pragma once

// The four pop-up menus. Their items run routines of later work; until those exist the items
// carry no routine.
void FillSearchUrlMenu();
void FillSearchResultMenu();
void FillGoodsUrlMenu();
void FillGoodsMenu();
