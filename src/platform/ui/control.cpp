#include "platform/ui/control.h"

#include <optional>

#include "platform/ui/control_impl.h"
#include "platform/ui/custom_widget.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/handle_registry.h"
#include "platform/ui/painting_impl.h"
#include "platform/ui/qt_text.h"

Control::Control() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

Control::~Control() {
    if (ToolkitExiting()) {
        // At exit the window and its controls are gone or about to go with the process.
        return;
    }
    RunOnGui([this] {
        if (impl_->bridge) {
            impl_->bridge->Detach();
        }
        delete impl_->widget.data();
    });
}

Handle Control::GetHandle() const {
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
            impl_->bridge->Deliver(kMessageDestroy, 0, 0);
            impl_->bridge->Detach();
        }
        impl_->widget = nullptr;
        impl_->bridge = nullptr;
        impl_->handle = 0;
        impl_->composed = QImage();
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
            impl_->widget->updateGeometry();
            impl_->widget->update();
        }
    });
}

bool Control::Visible() const {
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

std::unique_ptr<PaintContext> Control::BeginPaint(bool clear) {
    std::optional<QImage> surface = RunOnGui([this, clear]() -> std::optional<QImage> {
        if (!impl_->widget) {
            return std::nullopt;
        }
        const QSize size = impl_->widget->size();
        if (!clear && impl_->composed.size() == size) {
            return impl_->composed.copy();
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    });
    if (!surface) {
        return nullptr;
    }
    return std::make_unique<PaintContext>(
        std::make_unique<PaintContext::Impl>(std::move(*surface)));
}

void Control::EndPaint(std::unique_ptr<PaintContext> context) {
    if (!context) {
        return;
    }
    PaintContext::Impl& surface = context->impl();
    if (surface.painter.isActive()) {
        surface.painter.end();
    }
    const QImage picture = std::move(surface.image);
    RunOnGui([&] {
        if (!impl_->widget) {
            return;
        }
        impl_->composed = picture;
        if (!impl_->inPaintEvent) {
            impl_->widget->update();
        }
    });
}

Handle Control::CreateBase(Handle parent, int x, int y, int width, int height, int,
                           std::string_view className, bool visible) {
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), visible, true,
        [&](QWidget* container) {
            auto* widget = new CustomWidget(container);
            widget->setObjectName(ToQString(className));
            impl_->custom = true;
            return widget;
        },
        [this](CustomWidget*) { impl_->bridge->Deliver(kMessageCreate, 0, 0); });
}

QWidget* ControlAccess::ParentContainer(Handle parent) {
    return parent == 0 ? nullptr : ContainerOfHandle(parent);
}

Handle ControlAccess::Attach(Control& control, QWidget* widget, Handle parent, const QRect& rect,
                             bool visible, bool clickOnRelease) {
    Control::Impl& impl = *control.impl_;
    impl.widget = widget;
    impl.bridge = new ControlBridge(widget, &impl, clickOnRelease);  // child of the widget
    impl.handle = RegisterWidget(widget);
    impl.parent = parent;
    impl.host = HandleOfWidget(widget->window());
    impl.composed = QImage();
    widget->setGeometry(rect);
    widget->setVisible(visible);
    return impl.handle;
}
