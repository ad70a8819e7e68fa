#pragma once

// The four pop-up menus with their items and the routines the items run.
void FillSearchUrlMenu();
void FillSearchResultMenu();
void FillGoodsUrlMenu();
void FillGoodsMenu();
