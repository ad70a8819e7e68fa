/*
 * Creates a captioned QGroupBox in the container from ControlAccess::CreateNative, always visible,
 * over the given rectangle.
 */
#include "platform/ui/group_box.h"

#include <QGroupBox>

#include "platform/ui/control_impl.h"
#include "platform/ui/qt_text.h"

Handle GroupBox::Create(Handle parent, int x, int y, int width, int height,
                        std::string_view caption) {
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), true, true,
        [&](QWidget* container) { return new QGroupBox(ToQString(caption), container); });
}
