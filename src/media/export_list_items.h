#pragma once

#include <string_view>

#include "platform/ui/list_view.h"

// Which rows of the list an export writes.
enum class ExportRows {
    Current,  // the list's current row; "确认" opens its item folder
    All,      // rows 1 to the row count; "确认" opens the run's root folder
};

// What tells the four export members apart.
struct ExportKind {
    const ListView& list;
    int titleColumn;
    ExportRows rows;
    std::string_view subfolder;  // "\单条\" or "\全部\"
};

// One export run: a new root folder of 32 random characters under the save folder, one folder
// per row named by its row number holding "name.txt" (the title) and the item's images, then
// the offer to open the result. Runs on the calling (worker) thread.
void ExportListItems(const ExportKind& kind);
