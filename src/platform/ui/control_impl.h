#pragma once

#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/ui/colour.h"
#include "platform/ui/control.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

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
    QRect composedTouched;
    // The picture before it, reused as the next paint's surface when the size still fits.
    QImage spare;
    QRect spareTouched;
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

// The palette with each of the roles set to the colour: how a control takes its text colour.
inline QPalette WithColour(QPalette palette, Argb colour,
                           std::initializer_list<QPalette::ColorRole> roles) {
    for (const QPalette::ColorRole role : roles) {
        palette.setColor(role, ToQColor(colour));
    }
    return palette;
}

struct ControlAccess {
    static Control::Impl& Of(Control& control) { return *control.impl_; }
    static const Control::Impl& Of(const Control& control) { return *control.impl_; }

    // Registers a newly made widget as the control's native control, placed at the rectangle in
    // the parent's client area. Runs on the UI thread. Returns the new handle.
    static Handle Attach(Control& control, QWidget* widget, Handle parent, const QRect& rect,
                         bool visible, bool clickOnRelease);

    // The Create of every native control, run on the UI thread. A created control keeps its
    // handle; without a parent container nothing is made and the result is 0. Else make(container)
    // builds the widget (owned by the container), it is attached at the rectangle, and then
    // attached(widget) does what needs the control's bridge. Returns the handle.
    template <typename Make, typename Attached>
    static Handle CreateNative(Control& control, Handle parent, const QRect& rect, bool visible,
                               bool clickOnRelease, Make make, Attached attached) {
        return RunOnGui([&]() -> Handle {
            if (control.impl_->widget) {
                return control.impl_->handle;
            }
            QWidget* container = ParentContainer(parent);
            if (container == nullptr) {
                return 0;
            }
            auto* widget = make(container);
            const Handle handle = Attach(control, widget, parent, rect, visible, clickOnRelease);
            attached(widget);
            return handle;
        });
    }

    template <typename Make>
    static Handle CreateNative(Control& control, Handle parent, const QRect& rect, bool visible,
                               bool clickOnRelease, Make make) {
        return CreateNative(control, parent, rect, visible, clickOnRelease, std::move(make),
                            [](auto*) {});
    }

    // The parent container of a handle for a new control, null when there is none.
    static QWidget* ParentContainer(Handle parent);

    // The live widget of a control, null when not created. UI thread only.
    template <typename W>
    static W* WidgetAs(const Control& control) {
        return dynamic_cast<W*>(control.impl_->widget.data());
    }
};
