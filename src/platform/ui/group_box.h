#pragma once

#include <string_view>

#include "platform/ui/control.h"

// A frame with a caption; controls placed over it are its siblings, not its children.
class GroupBox : public Control {
public:
    Handle Create(Handle parent, int x, int y, int width, int height, std::string_view caption);
};
