#pragma once

#include "platform/ui/control.h"

// A plain container for other controls; it draws nothing of its own.
class Page : public Control {
public:
    Handle Create(Handle parent, int x, int y, int width, int height, bool visible = true);
};
