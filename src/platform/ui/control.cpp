/*
 * Drives each control's native widget through its Impl: every public operation runs on the UI
 * thread via RunOnGui and treats a missing widget as not created, returning 0 or false or doing
 * nothing. CreateNative and Attach bind a widget, its ControlBridge and a registered handle to the
 * Impl; Destroy or the widget's own deletion undoes that. Custom controls paint off-screen:
 * BeginPaint hands out a surface, and EndPaint swaps it in as the composed picture that
 * CustomWidget draws, keeping the previous picture as a spare for reuse.
 */
#include "platform/ui/control.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "platform/ui/control_impl.h"
#include "platform/ui/custom_widget.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/handle_registry.h"
#include "platform/ui/painting_impl.h"
#include "platform/ui/qt_text.h"

Control::Control() : impl_(std::make_unique<Impl>()) {
    // The bridge reaches this object's class handler through this pointer.
    impl_->owner = this;
}

Control::~Control() {
    if (ToolkitExiting()) {
        // At exit the window and its controls are gone or about to go with the process.
        return;
    }
    RunOnGui([this] {
        // Detached first, so the widget's destructor sends no destroy message to an object already
        // being torn down.
        if (impl_->bridge) {
            impl_->bridge->Detach();
        }
        delete impl_->widget.data();
    });
}

Handle Control::GetHandle() const {
    // The QPointer empties when the widget is deleted with its window, so a handle still stored in
    // the Impl then reads as 0.
    return RunOnGui([this] { return impl_->widget ? impl_->handle : Handle{0}; });
}

Handle Control::Parent() const {
    return RunOnGui([this] { return impl_->widget ? impl_->parent : Handle{0}; });
}

void Control::Destroy() {
    RunOnGui([this] {
        QWidget* widget = impl_->widget;
        if (widget == nullptr) {
            return;
        }
        if (impl_->bridge) {
            // The class handler hears of the destroy while the widget still exists; then the
            // bridge is cut off so no later event reaches it.
            impl_->bridge->Deliver(kMessageDestroy, 0, 0);
            impl_->bridge->Detach();
        }
        impl_->widget = nullptr;
        impl_->bridge = nullptr;
        impl_->handle = 0;
        impl_->composed = QImage();
        impl_->spare = QImage();
        // Hidden now so it disappears at once, though the deletion waits for the event loop.
        widget->hide();
        // Later: the destroy may come from an event routine of this very widget.
        widget->deleteLater();
    });
}

void Control::Redraw() {
    RunOnGui([this] {
        if (impl_->widget) {
            impl_->widget->update();
        }
    });
}

void Control::Update() {
    RunOnGui([this] {
        if (impl_->widget) {
            // Unlike Redraw, this also tells the layout that the size hint may have changed.
            impl_->widget->updateGeometry();
            impl_->widget->update();
        }
    });
}

bool Control::Visible() const {
    // isHidden reads the widget's own flag, so a control inside a hidden window still counts as
    // visible.
    return RunOnGui([this] { return impl_->widget && !impl_->widget->isHidden(); });
}

void Control::SetVisible(bool visible) {
    RunOnGui([this, visible] {
        if (impl_->widget) {
            impl_->widget->setVisible(visible);
        }
    });
}

void Control::Move(int x, int y, int width, int height) {
    RunOnGui([=, this] {
        if (impl_->widget) {
            const QRect rect(x, y, width, height);
            if (impl_->widget->geometry() != rect) {
                impl_->widget->setGeometry(rect);
            }
        }
    });
}

int Control::Left() const {
    return RunOnGui([this] { return impl_->widget ? impl_->widget->x() : 0; });
}

int Control::Top() const {
    return RunOnGui([this] { return impl_->widget ? impl_->widget->y() : 0; });
}

int Control::Width() const {
    return RunOnGui([this] { return impl_->widget ? impl_->widget->width() : 0; });
}

int Control::Height() const {
    return RunOnGui([this] { return impl_->widget ? impl_->widget->height() : 0; });
}

void Control::OnClick(Routine routine) {
    // Capturing by reference holds because RunOnGui waits. The map keeps one routine per event id,
    // so a second binding overwrites the first.
    RunOnGui([&] { impl_->routines[kEventClick] = std::move(routine); });
}

void Control::OnHover(Routine routine) {
    RunOnGui([&] { impl_->routines[kEventPointerEnter] = std::move(routine); });
}

void Control::OnLeave(Routine routine) {
    RunOnGui([&] { impl_->routines[kEventPointerLeave] = std::move(routine); });
}

std::intptr_t Control::HandleMessage(Handle, Handle, int, std::intptr_t, std::intptr_t) {
    return 0;
}

namespace {

// Transparent in premultiplied ARGB is all zero bytes.
void ClearToTransparent(QImage& image, const QRect& rect) {
    // Clipped to the image, so a touched rectangle partly or wholly outside it clears only what
    // lies inside, or nothing.
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty()) {
        return;
    }
    // Four bytes per pixel in this format: a touched area at x 10, width 20 clears bytes 40 to 119
    // of each of its rows.
    const auto offset = static_cast<std::size_t>(area.x()) * 4;
    const auto bytes = static_cast<std::size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memset(image.scanLine(y) + offset, 0, bytes);
    }
}

struct Surface {
    QImage image;
    QRect touched;
};

}  // namespace

std::unique_ptr<PaintContext> Control::BeginPaint(bool clear) {
    // The pictures in the Impl are read and swapped only on the UI thread; the PaintContext around
    // the surface is built on the calling thread.
    std::optional<Surface> surface = RunOnGui([this, clear]() -> std::optional<Surface> {
        if (!impl_->widget) {
            return std::nullopt;
        }
        const QSize size = impl_->widget->size();
        if (!clear && impl_->composed.size() == size) {
            // A copy, so drawing on it leaves the shown picture as it is. It is marked touched all
            // over because any of it may hold earlier drawing, so when it later becomes the spare
            // it is cleared in full.
            return Surface{impl_->composed.copy(), QRect(QPoint(0, 0), size)};
        }
        // A fresh 2.9 MB surface per draw of the main tab strip was most of the start-up
        // cost: take the previous picture back and clear what was drawn on it.
        if (impl_->spare.size() == size && impl_->spare.isDetached()) {
            // Reused only when no other image shares its pixels, since writing to a shared QImage
            // first copies it. Only the area the earlier paint recorded as touched is cleared,
            // which relies on all its drawing lying inside that area.
            Surface reused{std::move(impl_->spare), QRect()};
            impl_->spare = QImage();
            ClearToTransparent(reused.image, impl_->spareTouched);
            return reused;
        }
        // Otherwise a new surface of the current size, as on the first paint or after a resize.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return Surface{std::move(image), QRect()};
    });
    if (!surface) {
        return nullptr;
    }
    auto context = std::make_unique<PaintContext::Impl>(std::move(surface->image));
    context->touched = surface->touched;
    return std::make_unique<PaintContext>(std::move(context));
}

void Control::EndPaint(std::unique_ptr<PaintContext> context) {
    if (!context) {
        return;
    }
    PaintContext::Impl& surface = context->impl();
    // Ended before the image is moved out, so all of the drawing reaches it.
    if (surface.painter.isActive()) {
        surface.painter.end();
    }
    QImage picture = std::move(surface.image);
    const QRect touched = surface.touched;
    RunOnGui([&] {
        if (!impl_->widget) {
            return;
        }
        // The shown picture becomes the spare along with its touched area, ready to be cleared and
        // reused by the next BeginPaint.
        impl_->spare = std::move(impl_->composed);
        impl_->spareTouched = impl_->composedTouched;
        impl_->composed = std::move(picture);
        impl_->composedTouched = touched;
        // Inside paintEvent, CustomWidget draws the composed picture right after the handler
        // returns, so no extra repaint is requested.
        if (!impl_->inPaintEvent) {
            impl_->widget->update();
        }
    });
}

bool Control::WaitsForShow() const {
    return RunOnGui([this] {
        const QWidget* widget = impl_->widget;
        // The control's own flag is set but it is not visible, which means an ancestor is hidden.
        // During a paint event the control is on screen, so it never waits then.
        return widget != nullptr && !impl_->inPaintEvent && !widget->isHidden() &&
               !widget->isVisible();
    });
}

Handle Control::CreateBase(Handle parent, int x, int y, int width, int height, int,
                           std::string_view className, bool visible) {
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), visible, true,
        [&](QWidget* container) {
            auto* widget = new CustomWidget(container);
            widget->setObjectName(ToQString(className));
            // Set while the widget is made, before the create message is delivered, since Deliver
            // ignores controls that are not marked custom.
            impl_->custom = true;
            return widget;
        },
        [this](CustomWidget*) { impl_->bridge->Deliver(kMessageCreate, 0, 0); });
}

QWidget* ControlAccess::ParentContainer(Handle parent) {
    // Handle 0 means no parent, so there is no container.
    return parent == 0 ? nullptr : ContainerOfHandle(parent);
}

Handle ControlAccess::Attach(Control& control, QWidget* widget, Handle parent, const QRect& rect,
                             bool visible, bool clickOnRelease) {
    Control::Impl& impl = *control.impl_;
    impl.widget = widget;
    // The bridge is a child of the widget and is deleted with it; it installs itself as the
    // widget's event filter.
    impl.bridge = new ControlBridge(widget, &impl, clickOnRelease);  // child of the widget
    impl.handle = RegisterWidget(widget);
    impl.parent = parent;
    // host is the handle of the widget's top-level window, passed to the class handler with each
    // message.
    impl.host = HandleOfWidget(widget->window());
    // Pictures from any earlier creation are dropped, so the first paint starts fresh.
    impl.composed = QImage();
    impl.spare = QImage();
    widget->setGeometry(rect);
    widget->setVisible(visible);
    return impl.handle;
}
