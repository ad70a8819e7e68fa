#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/colour.h"
#include "platform/ui/control.h"

class ImageList;

struct ListViewOptions {
    Argb textColour = 0xF0000000;
    Argb background = 0xFFFFFFFF;
    bool showHeader = true;
    bool hoverHighlight = true;  // marks the row under the pointer
    const ImageList* imageList = nullptr;
    bool visible = true;
};

// A report list. Rows and columns are 1-based. Pressing either mouse button over a row makes it
// the current row before the release's event; a press below the last row leaves none. Releasing
// the left or right button over the rows (not the header) runs OnItemLeftClick / OnItemRightClick.
class ListView : public Control {
public:
    Handle Create(Handle parent, int x, int y, int width, int height,
                  const ListViewOptions& options = {});

    // Appends a column; width 0 hides it (it still holds text). The first column is always
    // left-aligned. Returns the column's number.
    int InsertColumn(std::string_view title, int width, int align = 0);
    int ColumnCount() const;
    int ColumnWidth(int column) const;

    // Appends an empty row and returns its 1-based number.
    int InsertItem();
    // image is a 1-based index into the list's image list; 0 for none.
    void SetItemText(int row, int column, std::string_view text, int image = 0);
    // Empty for a row or column that does not exist, row 0 included.
    std::string GetItemText(int row, int column) const;
    int GetItemImage(int row, int column) const;
    int ItemCount() const;
    // The current row, 0 for none.
    int CurrentItem() const;
    void DeleteAllItems();

    // Colours of one row; an omitted colour stays. Repaints the row; a row outside 1 to the row
    // count is ignored.
    void SetItemColours(int row, std::optional<Argb> text, std::optional<Argb> background);
    Argb ItemBackground(int row) const;

    void OnItemLeftClick(Routine routine);
    void OnItemRightClick(Routine routine);
};
