#pragma once

// Export of list items to disk, each run on a worker thread of its own.

// The four members.
void ExportSelectedItem();
void ExportAllItems();
void ExportSelectedGoods();
void ExportAllGoods();

// Menu routines, bound to the menu items: each only calls its starter.
void OnExportSelectedMenu();
void OnExportAllMenu();
void OnExportSelectedGoodsMenu();
void OnExportAllGoodsMenu();

// Starters: each starts its member's thread and returns at once.
void StartExportSelectedItem();
void StartExportAllItems();
void StartExportSelectedGoods();
void StartExportAllGoods();

// Thread entries: they only call their member.
void ExportSelectedItemThunk();
void ExportAllItemsThunk();
void ExportSelectedGoodsThunk();
void ExportAllGoodsThunk();
