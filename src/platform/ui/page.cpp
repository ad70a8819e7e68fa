#include "platform/ui/page.h"

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"

Handle Page::Create(Handle parent, int x, int y, int width, int height, bool visible) {
    return RunOnGui([&]() -> Handle {
        if (IsCreated()) {
            return GetHandle();
        }
        QWidget* container = ControlAccess::ParentContainer(parent);
        if (container == nullptr) {
            return 0;
        }
        auto* widget = new QWidget(container);  // owned by its parent
        return ControlAccess::Attach(*this, widget, parent, x, y, width, height, visible, true);
    });
}
