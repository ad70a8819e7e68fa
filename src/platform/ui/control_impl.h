#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>

#include "platform/ui/control.h"

class ControlBridge;

struct Control::Impl {
    Control* owner = nullptr;
    Handle handle = 0;
    Handle parent = 0;
    Handle host = 0;
    bool custom = false;  // a class-handler control made by CreateBase
    QPointer<QWidget> widget;
    QPointer<ControlBridge> bridge;
    std::map<int, Routine> routines;
    QImage composed;  // custom controls: the picture of the last paint
    bool inPaintEvent = false;
};

// Connects a widget's events to its control object: pointer enter and leave, clicks, pointer moves
// and, for custom controls, the class handler. Lives as a child of the widget.
class ControlBridge : public QObject {
public:
    ControlBridge(QWidget* widget, Control::Impl* impl, bool clickOnRelease);

    Control::Impl* impl() const { return impl_; }
    void Detach() { impl_ = nullptr; }

    // Runs the routine bound to the event, then (custom controls) the class handler.
    void Fire(int event, std::intptr_t lParam = 0);
    // Delivers a message to the class handler of a custom control.
    void Deliver(int message, std::intptr_t wParam, std::intptr_t lParam);

    static ControlBridge* Of(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Control::Impl* impl_;
    bool clickOnRelease_;
    bool pressedInside_ = false;
};

// x in the low 16 bits, y in the high 16 bits (signed), as window messages carry a point.
std::intptr_t PackPointerPosition(int x, int y);

struct ControlAccess {
    static Control::Impl& Of(Control& control) { return *control.impl_; }
    static const Control::Impl& Of(const Control& control) { return *control.impl_; }

    // Registers a newly made widget as the control's native control, placed at the rectangle in
    // the parent's client area. Runs on the UI thread. Returns the new handle.
    static Handle Attach(Control& control, QWidget* widget, Handle parent, int x, int y, int width,
                         int height, bool visible, bool clickOnRelease);

    // The parent container of a handle for a new control, null when there is none.
    static QWidget* ParentContainer(Handle parent);

    // The live widget of a control, null when not created. UI thread only.
    template <typename W>
    static W* WidgetAs(const Control& control) {
        return dynamic_cast<W*>(control.impl_->widget.data());
    }
};
