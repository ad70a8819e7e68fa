#pragma once

#include <string>
#include <string_view>

#include "platform/ui/colour.h"
#include "platform/ui/control.h"

struct EditOptions {
    bool multiLine = false;
    bool horizontalScroll = false;
    bool verticalScroll = false;
    bool wordWrap = true;  // multi-line only
    int align = 0;         // paragraphs: 0 left, 1 centre, 2 right
    Argb textColour = 0xF0000000;
    bool visible = true;
};

// A box's text as GBK, and whether GBK holds it exactly; when it does not, the text carries "?"
// for what GBK lacks and names something other than what the box shows.
struct EditText {
    std::string text;
    bool exact = true;
};

// An editable text box (GBK texts; line breaks are "\n").
class Edit : public Control {
public:
    Handle Create(Handle parent, int x, int y, int width, int height, std::string_view text = {},
                  const EditOptions& options = {});
    std::string Text() const;
    // Text() and whether it is exact, read together.
    EditText CheckedText() const;
    void SetText(std::string_view text);
};
