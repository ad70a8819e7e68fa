#pragma once

#include <string>
#include <string_view>

#include "platform/ui/colour.h"
#include "platform/ui/control.h"

struct ButtonOptions {
    Argb textColour = 0xFF000000;
    bool visible = true;
};

// A push button; on a CheckButton object Create makes a check box. OnClick binds its click.
class Button : public Control {
public:
    Button();
    Handle Create(Handle parent, int x, int y, int width, int height, std::string_view text,
                  const ButtonOptions& options = {});
    std::string Text() const;
    void SetText(std::string_view text);

protected:
    explicit Button(bool checkBox);

private:
    bool checkBox_;
};
