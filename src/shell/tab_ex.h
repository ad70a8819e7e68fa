#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/colour.h"
#include "platform/ui/control.h"
#include "platform/ui/handle.h"
#include "platform/ui/page.h"
#include "platform/ui/painting.h"
#include "shell/tab_geometry.h"

inline constexpr int kTabExClassId = 14540369;
inline constexpr std::string_view kTabExClassName = "Tab_Ex";

inline constexpr Argb kTabExTextColour = ArgbFromColour(0x606060, 160);
inline constexpr int kTabExTabWidth = 85;
inline constexpr int kTabExTabHeight = 35;
inline constexpr int kTabExTabSpacing = 0;
// "微软雅黑"; defined in the GBK-compiled source so every caller passes the same bytes.
extern const std::string_view kTabExFontName;
inline constexpr int kTabExFontSize = 13;
inline constexpr Argb kTabExHoverColour = ArgbFromColour(0x33B97F);
inline constexpr Argb kTabExSelectedColour = ArgbFromColour(0xFFB364);
inline constexpr Argb kTabExBackgroundColour = ArgbFromColour(0, 0);
inline constexpr Argb kTabExSeparatorColour = 0xFFC0C0C0;

// A column of tabs down the left edge with one page container per tab to its right; only the
// current tab's page is visible. The strip draws its tabs itself: each title centred in its cell,
// a 3-pixel bar under the current tab and one under the tab below the pointer, and a grey line
// between the tabs and the pages.
//
// The object may exist before the toolkit starts. Its operations may be called from any thread:
// they run on the UI thread, where the class handler also runs, so a paint arriving while a worker
// builds the strip never sees half of a change.
class Tab_Ex : public Control {
public:
    Tab_Ex();
    ~Tab_Ex() override;

    // Creates the strip on a window or control; returns its handle, 0 when the parent is neither.
    // The font name is GBK; its size is in pixels. A visible of false creates the strip hidden.
    Handle Create(Handle parent, int x, int y, int width, int height,
                  Argb textColour = kTabExTextColour, int tabWidth = kTabExTabWidth,
                  int tabHeight = kTabExTabHeight, int tabSpacing = kTabExTabSpacing,
                  std::string_view fontName = kTabExFontName, int fontSize = kTabExFontSize,
                  Argb hoverColour = kTabExHoverColour, Argb selectedColour = kTabExSelectedColour,
                  Argb backgroundColour = kTabExBackgroundColour, bool visible = true);

    // Paints the whole strip (the control is always this strip).
    virtual void Draw(Handle control);

    int GetCurrentTab() const;
    // The handle of tab index's page; 0 when the index lies outside 1..tab count.
    Handle GetTabPage(int index) const;
    // Appends a tab with a hidden page; the first tab becomes current and shows its page.
    void AddTab(std::string_view title);
    void Redraw();
    // Without an index: the current tab. With one: -1 when it lies outside 1..tab count (nothing
    // changes), else shows only that tab's page, makes it current, redraws and gives 0.
    int SelectTab() const;
    int SelectTab(int index);
    // The position and size given to Create.
    int GetLeft() const;
    int GetTop() const;
    int GetWidth() const;
    int GetHeight() const;
    int GetTabCount() const;
    // Opens a paint of the strip and closes it without drawing.
    void PaintBackground(Handle control, int ignored);
    void Reserved();

    // Releases the titles and the pages (the page controls go with their objects); the strip
    // itself stays until its window ends. The destructor runs it.
    void Destroy() override;

    // The class handler; always 0.
    std::intptr_t HandleMessage(Handle host, Handle control, int message, std::intptr_t wParam,
                                std::intptr_t lParam) override;

protected:
    RectF CellOf(int index) const;
    RectF BarOf(int index) const;
    void TrackHover(Handle control, int px, int py);
    void SelectUnderPointer(Handle control, int px, int py);

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Handle handle = 0;
    Font font;
    StringFormat stringFormat;
    std::vector<std::string> titles;
    std::vector<std::unique_ptr<Page>> pages;
    int currentTab = 0;
    int hoverTab = 0;
    int tabCount = 0;
    int tabWidth = 0;
    int tabHeight = 0;
    int tabSpacing = 0;
    Argb textColour = 0;
    Argb hoverColour = 0;
    Argb selectedColour = 0;
    Argb backgroundColour = 0;
};
