#include "album/row_highlight.h"

#include "platform/ui/colour.h"
#include "platform/ui/list_view.h"

int HighlightCurrentRow(ListView& list) {
    const int current = list.CurrentItem();
    // Row 0 is ignored by the list, so no current row leaves every row white.
    list.SetItemColours(current, std::nullopt, ArgbFromColour(0x0000FF));
    const int count = list.ItemCount();
    for (int row = 1; row <= count; ++row) {
        if (row != current) {
            list.SetItemColours(row, std::nullopt, ArgbFromColour(0xFFFFFF));
        }
    }
    return current;
}
