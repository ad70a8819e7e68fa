#include "platform/ui/group_box.h"

#include <QGroupBox>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

Handle GroupBox::Create(Handle parent, int x, int y, int width, int height,
                        std::string_view caption) {
    return RunOnGui([&]() -> Handle {
        if (IsCreated()) {
            return GetHandle();
        }
        QWidget* container = ControlAccess::ParentContainer(parent);
        if (container == nullptr) {
            return 0;
        }
        auto* box = new QGroupBox(ToQString(caption), container);  // owned by its parent
        return ControlAccess::Attach(*this, box, parent, x, y, width, height, true, true);
    });
}
