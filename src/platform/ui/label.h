#pragma once

#include <string>
#include <string_view>

#include "platform/ui/colour.h"
#include "platform/ui/control.h"

inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignRight = 2;

struct LabelOptions {
    Argb textColour = 0xFF000000;
    int align = kAlignLeft;  // horizontal; the text is centred vertically
    bool visible = true;
};

// One line of text in the default font (GBK texts).
class Label : public Control {
public:
    Handle Create(Handle parent, int x, int y, int width, int height, std::string_view text = {},
                  const LabelOptions& options = {});
    std::string Text() const;
    void SetText(std::string_view text);
    Argb TextColour() const;
    void SetTextColour(Argb colour);
};
