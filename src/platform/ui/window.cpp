/*
 * Window stores only a handle and, on each call, finds its TopWindow through WidgetFromHandle
 * inside RunOnGui. Once the window has closed and deleted itself, the lookup gives null, so
 * getters return 0 or an empty title and setters do nothing. Caption drawing, fading and layout
 * are left to TopWindow.
 */
#include "platform/ui/window.h"

#include "platform/ui/caption_bar.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/top_window.h"

struct Window::Impl {
    Handle handle = 0;

    // Null when the handle names no widget, or a widget that is not a TopWindow.
    TopWindow* Widget() const { return dynamic_cast<TopWindow*>(WidgetFromHandle(handle)); }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() = default;

// Binds only a TopWindow; on failure, any earlier binding stays.
bool Window::BindHost(Handle, Handle window, const Bytes&, Argb background) {
    return RunOnGui([&] {
        auto* widget = dynamic_cast<TopWindow*>(WidgetFromHandle(window));
        if (widget == nullptr) {
            return false;
        }
        impl_->handle = window;
        widget->SetBackground(ToQColor(background));
        return true;
    });
}

Handle Window::GetHandle() const {
    // Gives 0 once the window is gone, even though the handle is still stored.
    return RunOnGui([this] { return impl_->Widget() != nullptr ? impl_->handle : Handle{0}; });
}

void Window::SetClientInsets(int left, int top, int right, int bottom) {
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            widget->SetClientInsets(QMargins(left, top, right, bottom));
        }
    });
}

std::string Window::Title() const {
    return RunOnGui([this] {
        TopWindow* widget = impl_->Widget();
        return widget != nullptr ? FromQString(widget->windowTitle()) : std::string();
    });
}

void Window::SetTitle(std::string_view title) {
    RunOnGui([&] {
        if (TopWindow* widget = impl_->Widget()) {
            widget->setWindowTitle(ToQString(title));
        }
    });
}

int Window::Width() const {
    return RunOnGui([this] {
        TopWindow* widget = impl_->Widget();
        return widget != nullptr ? widget->width() : 0;
    });
}

void Window::SetWidth(int width) {
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            // Changes only the width; the height is read back from the widget.
            widget->resize(width, widget->height());
        }
    });
}

int Window::Height() const {
    return RunOnGui([this] {
        TopWindow* widget = impl_->Widget();
        return widget != nullptr ? widget->height() : 0;
    });
}

void Window::SetHeight(int height) {
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            widget->resize(widget->width(), height);
        }
    });
}

int Window::Left() const {
    return RunOnGui([this] {
        TopWindow* widget = impl_->Widget();
        return widget != nullptr ? widget->x() : 0;
    });
}

void Window::SetLeft(int left) {
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            // Moves along x and keeps the current y.
            widget->move(left, widget->y());
        }
    });
}

int Window::Top() const {
    return RunOnGui([this] {
        TopWindow* widget = impl_->Widget();
        return widget != nullptr ? widget->y() : 0;
    });
}

void Window::SetTop(int top) {
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            widget->move(widget->x(), top);
        }
    });
}

void Window::Show(int animation, int) {
    // The second animation argument is ignored; any non-zero kind means a fade.
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            widget->ShowAnimated(animation != 0);
            // Asks for focus right after showing; with a fade, this runs while the window is still
            // transparent.
            widget->activateWindow();
        }
    });
}

void Window::SetCloseAnimation(int animation, int) {
    RunOnGui([=, this] {
        if (TopWindow* widget = impl_->Widget()) {
            // Only records the choice; the fade itself happens in the window's close handling.
            widget->SetCloseFade(animation != 0);
        }
    });
}

bool Window::IsVisible() const {
    return RunOnGui([this] {
        TopWindow* widget = impl_->Widget();
        return widget != nullptr && widget->isVisible();
    });
}

void Window::ShowPopupMenu(PopupMenu& menu, std::optional<int> x, std::optional<int> y) {
    // Once the window is gone, GetHandle gives 0, so the menu opens with no owner widget.
    menu.Show(GetHandle(), x, y);
}
