/*
 * Shows a custom control's composed picture and forwards paint requests, and through mouse
 * tracking also pointer moves, to its class handler via the bridge it finds among its children.
 */
#include "platform/ui/custom_widget.h"

#include <QPainter>

#include "platform/ui/control_impl.h"

CustomWidget::CustomWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

CustomWidget::~CustomWidget() {
    // Destroyed with its window: the class handler still gets its destroy message.
    if (ControlBridge* bridge = ControlBridge::Of(this); bridge != nullptr) {
        bridge->Deliver(kMessageDestroy, 0, 0);
        bridge->Detach();
    }
}

void CustomWidget::paintEvent(QPaintEvent*) {
    ControlBridge* bridge = ControlBridge::Of(this);
    Control::Impl* impl = bridge != nullptr ? bridge->impl() : nullptr;
    if (impl == nullptr) {
        return;
    }
    // The flag tells EndPaint, when the handler calls it, to skip update(), since the picture is
    // drawn just below.
    impl->inPaintEvent = true;
    bridge->Deliver(kMessagePaint, 0, 0);
    impl->inPaintEvent = false;
    QPainter painter(this);
    painter.drawImage(0, 0, impl->composed);
}
