/*
 * Makes a bare QWidget control at the given rectangle through ControlAccess::CreateNative, shown
 * or hidden as asked.
 */
#include "platform/ui/page.h"

#include "platform/ui/control_impl.h"

Handle Page::Create(Handle parent, int x, int y, int width, int height, bool visible) {
    return ControlAccess::CreateNative(*this, parent, QRect(x, y, width, height), visible, true,
                                       [](QWidget* container) { return new QWidget(container); });
}
