/*
 * Turns a widget's toolkit events into the control's bound routines and class-handler messages.
 * The bridge filters its own widget's events and, for custom controls, the enter events of its
 * direct widget children. Fire runs a bound routine and then the handler; Deliver reaches only the
 * handler, and only for custom controls. Every filter path returns false, so the widget still
 * receives each event.
 */
#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>

#include "platform/ui/control_impl.h"

std::intptr_t PackPointerPosition(int x, int y) {
    // x 3, y 5 pack to 0x00050003; y -1 sets the high half to 0xFFFF, and the int32 cast makes the
    // result negative.
    const std::uint32_t packed =
        (static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF);
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(packed));
}

ControlBridge::ControlBridge(QWidget* widget, Control::Impl* impl, bool clickOnRelease)
    : QObject(widget), impl_(impl), clickOnRelease_(clickOnRelease) {
    widget->installEventFilter(this);
}

ControlBridge* ControlBridge::Of(const QWidget* widget) {
    if (widget == nullptr) {
        return nullptr;
    }
    // No meta-object of its own (no moc), so findChild cannot tell it apart.
    for (QObject* child : widget->children()) {
        // The first bridge found among the children is taken as the widget's.
        if (auto* bridge = dynamic_cast<ControlBridge*>(child)) {
            return bridge;
        }
    }
    return nullptr;
}

void ControlBridge::Fire(int event, std::intptr_t lParam) {
    if (impl_ == nullptr) {
        return;
    }
    const auto bound = impl_->routines.find(event);
    if (bound != impl_->routines.end() && bound->second) {
        // A copy: the routine may bind the event anew.
        const Routine routine = bound->second;
        routine();
    }
    // Checked again because the routine may have destroyed the control, which detaches the bridge.
    if (impl_ != nullptr && impl_->custom) {
        Deliver(event, 0, lParam);
    }
}

void ControlBridge::Deliver(int message, std::intptr_t wParam, std::intptr_t lParam) {
    if (impl_ == nullptr || !impl_->custom) {
        return;
    }
    // owner is the Control whose virtual handler runs; it receives the window and control handles.
    impl_->owner->HandleMessage(impl_->host, impl_->handle, message, wParam, lParam);
}

bool ControlBridge::eventFilter(QObject* watched, QEvent* event) {
    if (impl_ == nullptr) {
        return false;
    }
    if (watched != parent()) {
        // The pointer went onto a child of a custom control (a page of the tab strip): it is off
        // the control's own area, yet the window system sends the control neither a leave nor a
        // move, so it hears of it here.
        if (event->type() == QEvent::Enter && watched->parent() == parent()) {
            Deliver(kEventPointerLeave, 0, 0);
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::ChildAdded:
            // Widget children added to a custom control are watched as well, which feeds the leave
            // handling above.
            if (QObject* child = static_cast<QChildEvent*>(event)->child();
                impl_->custom && child->isWidgetType()) {
                child->installEventFilter(this);
            }
            break;
        case QEvent::Enter: {
            const auto* enter = static_cast<QEnterEvent*>(event);
            const QPoint at = enter->position().toPoint();
            Fire(kEventPointerEnter, PackPointerPosition(at.x(), at.y()));
            break;
        }
        case QEvent::Leave:
            Fire(kEventPointerLeave, 0);
            break;
        case QEvent::MouseMove:
            if (impl_->custom) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                Deliver(kMessageMouseMove, 0, PackPointerPosition(at.x(), at.y()));
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // A double click counts as a press too, so its release can still make a click.
                pressedInside_ = true;
            }
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                break;
            }
            const bool wasPressed = pressedInside_;
            pressedInside_ = false;
            const QPoint at = mouse->position().toPoint();
            auto* widget = static_cast<QWidget*>(parent());
            // A click needs the left press and the release both on this widget, with the release
            // inside its rectangle, so dragging out and releasing outside gives no click. Controls
            // made without clickOnRelease never fire a click here.
            if (clickOnRelease_ && wasPressed && widget->rect().contains(at)) {
                Fire(kEventClick, PackPointerPosition(at.x(), at.y()));
            }
            break;
        }
        default:
            break;
    }
    return false;
}
