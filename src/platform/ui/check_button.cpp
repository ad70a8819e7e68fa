/*
 * Reads and sets the tick of the QCheckBox that a CheckButton gets from Button's Create, on the UI
 * thread; before Create, Checked gives false and SetChecked does nothing.
 */
#include "platform/ui/check_button.h"

#include <QCheckBox>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"

CheckButton::CheckButton() : Button(true) {}

bool CheckButton::Checked() const {
    return RunOnGui([this] {
        const auto* box = ControlAccess::WidgetAs<QCheckBox>(*this);
        return box != nullptr && box->isChecked();
    });
}

void CheckButton::SetChecked(bool checked) {
    RunOnGui([&] {
        if (auto* box = ControlAccess::WidgetAs<QCheckBox>(*this)) {
            box->setChecked(checked);
        }
    });
}
