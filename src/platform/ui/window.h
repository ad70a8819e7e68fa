#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/bytes.h"
#include "platform/ui/colour.h"
#include "platform/ui/handle.h"

class PopupMenu;

// The top-level window object, bound to a window made by CreateTopWindow. The window draws its
// own caption (title, minimise, close; drag to move). Closing it (after the close animation)
// destroys it, which ends RunMessageLoop. Every operation may be called from any thread.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Binds this object to the window; the theme is accepted and not used.
    bool BindHost(Handle parent, Handle window, const Bytes& theme, Argb background);
    Handle GetHandle() const;

    // The client area, where controls with the window as parent are placed, runs from
    // (left, top) to (width + right, height + bottom).
    void SetClientInsets(int left, int top, int right, int bottom);

    std::string Title() const;
    void SetTitle(std::string_view title);
    // Outer size and position in pixels.
    int Width() const;
    void SetWidth(int width);
    int Height() const;
    void SetHeight(int height);
    int Left() const;
    void SetLeft(int left);
    int Top() const;
    void SetTop(int top);

    // Shows the window; a non-zero animation kind fades it in (200 ms) and returns at once.
    void Show(int animation = 0, int animationSetting = 0);
    // A non-zero kind fades the window out (200 ms) when it is asked to close.
    void SetCloseAnimation(int animation, int animationSetting = 0);
    bool IsVisible() const;

    // Pops the menu up as a menu of this window (at the pointer when no position is given).
    void ShowPopupMenu(PopupMenu& menu, std::optional<int> x = {}, std::optional<int> y = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
