#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/handle.h"
#include "platform/ui/painting.h"

// Window messages and toolkit events that a control's class handler or bound routines receive.
inline constexpr int kMessageCreate = 1;
inline constexpr int kMessageDestroy = 2;
inline constexpr int kMessagePaint = 15;
// Second parameter: x in the low 16 bits, y in the high 16 bits, in the control's coordinates.
inline constexpr int kMessageMouseMove = 512;
inline constexpr int kEventPointerEnter = 20106;
inline constexpr int kEventPointerLeave = 20107;
inline constexpr int kEventClick = 20108;
inline constexpr int kEventItemLeftClick = 20401;
inline constexpr int kEventItemRightClick = 20402;

struct ControlAccess;

// Base of every toolkit control. The object is plain C++ and may exist before the toolkit starts;
// the native control exists only between a Create and Destroy (or the end of its window). Every
// operation may be called from any thread; off the UI thread it runs on the UI thread and the
// caller waits. Geometry is relative to the parent's client area.
class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Handle GetHandle() const;
    bool IsCreated() const { return GetHandle() != 0; }
    Handle Parent() const;

    // Removes the native control (and its children); the object returns to the not-created state.
    // Nothing happens when it is not created.
    virtual void Destroy();
    void Redraw();
    void Update();

    // The control's own visibility flag (shown within its parent), not that of its ancestors.
    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // Moves and resizes; nothing happens when position and size are unchanged.
    void Move(int x, int y, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // Bind a routine to click (20108), pointer enters (20106) and pointer leaves (20107). A later
    // binding replaces the earlier one; nothing unbinds. Routines run on the UI thread.
    void OnClick(Routine routine);
    void OnHover(Routine routine);
    void OnLeave(Routine routine);

    // Class handler of a custom control: receives create, destroy, paint, pointer moves and the
    // toolkit events 20106-20108 on the UI thread. The base does nothing and returns 0.
    virtual std::intptr_t HandleMessage(Handle host, Handle control, int message,
                                        std::intptr_t wParam, std::intptr_t lParam);

    // Opens a paint of this control: a surface of its current size, cleared to transparent when
    // clear is set (else holding the last composed picture). Null when the control is not created.
    std::unique_ptr<PaintContext> BeginPaint(bool clear = true);
    // Composes the surface into the window and has the control repainted.
    void EndPaint(std::unique_ptr<PaintContext> context);
    // True outside a paint event while the control is flagged visible but not on screen because
    // an ancestor (its window, before it is shown) is hidden: showing it paints the control, so a
    // draw now would never be seen.
    bool WaitsForShow() const;

protected:
    // Creates a custom control drawn by its class handler, a child of the parent window or
    // control. The create message reaches HandleMessage before this returns. Returns the handle,
    // 0 when the parent is neither a window nor a control.
    Handle CreateBase(Handle parent, int x, int y, int width, int height, int classId,
                      std::string_view className, bool visible = true);

public:
    struct Impl;  // defined inside the toolkit layer

private:
    friend struct ControlAccess;
    std::unique_ptr<Impl> impl_;
};
