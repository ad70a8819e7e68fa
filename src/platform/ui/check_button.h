#pragma once

#include "platform/ui/button.h"

// A check box. A click turns the tick over before the bound click routine runs; SetChecked does
// not run the routine.
class CheckButton : public Button {
public:
    CheckButton();
    bool Checked() const;
    void SetChecked(bool checked);
};
