/*
 * Implements Tab_Ex, a vertical tab strip that paints its own tabs and owns one Page per tab. Most
 * public operations run their bodies through RunOnGui, so titles, pages, tabCount, currentTab and
 * hoverTab change only on the UI thread, where HandleMessage runs too. Create stores the geometry
 * and colours and makes the font; the string format is made on the create message, and both are
 * released on destroy. Mouse moves set hoverTab and clicks call SelectTab, each followed by a
 * redraw.
 */
#include "shell/tab_ex.h"

#include <utility>

#include "platform/text/charset.h"
#include "platform/ui/gui_thread.h"

const std::string_view kTabExFontName = "微软雅黑";

namespace {

constexpr int kTitleFormatFlags = kStringFormatNoWrap | kStringFormatDisplayFormatControl;

}  // namespace

Tab_Ex::Tab_Ex() = default;

Tab_Ex::~Tab_Ex() {
    // The qualified name calls this class's Destroy directly, without virtual dispatch.
    Tab_Ex::Destroy();
}

Handle Tab_Ex::Create(Handle parent, int x, int y, int width, int height, Argb textColour,
                      int tabWidth, int tabHeight, int tabSpacing, std::string_view fontName,
                      int fontSize, Argb hoverColour, Argb selectedColour, Argb backgroundColour,
                      bool visible) {
    // handle is set inside this call, and AddTab creates pages on it, so Create must come before
    // any AddTab.
    return RunOnGui([&] {
        this->left = x;
        this->top = y;
        this->width = width;
        this->height = height;
        this->textColour = textColour;
        this->tabWidth = tabWidth;
        this->tabHeight = tabHeight;
        font = CreateFontFromName(fontName, static_cast<float>(fontSize), kFontStyleRegular,
                                  kFontUnitPixel);
        this->hoverColour = hoverColour;
        this->selectedColour = selectedColour;
        this->backgroundColour = backgroundColour;
        this->tabSpacing = tabSpacing;
        hoverTab = 0;
        handle = CreateBase(parent, x, y, width, height, kTabExClassId, kTabExClassName, visible);
        return handle;
    });
}

void Tab_Ex::Draw(Handle) {
    RunOnGui([&] {
        // Building the main view draws the strip four times before its window is shown; the
        // paint that comes with showing it draws it anyway.
        if (WaitsForShow()) {
            return;
        }
        std::unique_ptr<PaintContext> surface = BeginPaint(true);
        if (!surface) {
            return;
        }
        GraphicsTextHint(*surface, kClearTypeGridFit);
        // This offset centres one line of the font within a tab's height. Example: tabHeight 35
        // and a font 17 high give 17.5 - 8.5 = 9.
        const float textTop =
            static_cast<float>(tabHeight) / 2.0f - GetFontHeight(font, *surface) / 2.0f;
        // Pages start at x = tabWidth (see AddTab), so this full-height line runs down their left
        // edge.
        const auto separatorX = static_cast<float>(tabWidth);
        PaintLine(*surface, kTabExSeparatorColour, separatorX, 0.0f, separatorX,
                  static_cast<float>(surface->Height()), 1.0f);
        // With no tab this bar lies above the strip and nothing of it shows.
        PaintRect(*surface, BarOf(currentTab), selectedColour);
        for (int i = 1; i <= tabCount; ++i) {
            // Only a hovered tab that is not current gets the hover bar, so the selected bar is
            // never painted over.
            if (i != currentTab && i == hoverTab) {
                PaintRect(*surface, BarOf(i), hoverColour);
            }
            // The text rectangle spans the full tab width; stringFormat centres the title
            // horizontally and textTop places it vertically. Titles are zero-based and tabs
            // one-based, hence i - 1.
            const auto titleTop = static_cast<int>(textTop + CellOf(i).y);
            PaintText(*surface, MakeRectF(0, titleTop, tabWidth, tabHeight),
                      GbkToUtf16(titles[static_cast<std::size_t>(i - 1)]), font, textColour,
                      stringFormat);
        }
        EndPaint(std::move(surface));
    });
}

int Tab_Ex::GetCurrentTab() const {
    return RunOnGui([&] { return currentTab; });
}

Handle Tab_Ex::GetTabPage(int index) const {
    return RunOnGui([&]() -> Handle {
        if (index < 1 || index > tabCount) {
            return 0;
        }
        return pages[static_cast<std::size_t>(index - 1)]->GetHandle();
    });
}

void Tab_Ex::AddTab(std::string_view title) {
    RunOnGui([&] {
        // The vector holds unique_ptr, so this reference stays valid when later tabs grow the
        // vector.
        Page& page = *pages.emplace_back(std::make_unique<Page>());
        titles.emplace_back(title);
        // Each page is created hidden at x = tabWidth; only SelectTab makes one visible.
        page.Create(handle, tabWidth, 0, width, height, false);
        // SelectTab checks the index against tabCount, so the count must rise before SelectTab(1)
        // can accept the first tab.
        ++tabCount;
        if (tabCount == 1) {
            SelectTab(1);
        }
        Draw(handle);
    });
}

void Tab_Ex::Redraw() {
    RunOnGui([&] { Draw(handle); });
}

int Tab_Ex::SelectTab() const {
    return GetCurrentTab();
}

int Tab_Ex::SelectTab(int index) {
    return RunOnGui([&] {
        if (index < 1 || index > tabCount) {
            return -1;
        }
        // Hiding every page first leaves exactly one page visible afterwards.
        for (const std::unique_ptr<Page>& page : pages) {
            page->SetVisible(false);
        }
        pages[static_cast<std::size_t>(index - 1)]->SetVisible(true);
        currentTab = index;
        Draw(handle);
        return 0;
    });
}

int Tab_Ex::GetLeft() const {
    return RunOnGui([&] { return left; });
}

int Tab_Ex::GetTop() const {
    return RunOnGui([&] { return top; });
}

int Tab_Ex::GetWidth() const {
    return RunOnGui([&] { return width; });
}

int Tab_Ex::GetHeight() const {
    return RunOnGui([&] { return height; });
}

int Tab_Ex::GetTabCount() const {
    return RunOnGui([&] { return tabCount; });
}

void Tab_Ex::PaintBackground(Handle, int) {
    RunOnGui([&] { EndPaint(BeginPaint(true)); });
}

void Tab_Ex::Reserved() {}

void Tab_Ex::Destroy() {
    RunOnGui([&] {
        // Counts first: releasing a page may deliver pointer events to the strip.
        std::vector<std::unique_ptr<Page>> released = std::move(pages);
        // A moved-from vector is only valid but unspecified, so clear() makes pages surely empty.
        pages.clear();
        titles.clear();
        tabCount = 0;
        currentTab = 0;
        hoverTab = 0;
        released.clear();
    });
}

std::intptr_t Tab_Ex::HandleMessage(Handle, Handle control, int message, std::intptr_t,
                                    std::intptr_t lParam) {
    switch (message) {
        case kMessageCreate:
            // Draw uses this format for every title, so it has to exist before the first paint.
            stringFormat = CreateStringFormat(kTitleFormatFlags, 0);
            SetStringFormatAlign(stringFormat, kStringAlignCenter);
            break;
        case kMessageDestroy:
            ReleaseFont(font);
            DeleteStringFormat(stringFormat);
            break;
        case kMessagePaint:
            if (Visible()) {
                Draw(control);
            }
            break;
        case kMessageMouseMove:
            TrackHover(control, GetXFromLParam(lParam), GetYFromLParam(lParam));
            break;
        case kEventPointerLeave:
            // Pointer leave: drop the hover bar.
            hoverTab = 0;
            Draw(control);
            break;
        case kEventClick:
            SelectUnderPointer(control, GetXFromLParam(lParam), GetYFromLParam(lParam));
            break;
        default:
            break;
    }
    return 0;
}

RectF Tab_Ex::CellOf(int index) const {
    return TabCellRect(index, tabWidth, tabHeight, tabSpacing);
}

RectF Tab_Ex::BarOf(int index) const {
    return TabBarRect(index, tabWidth, tabHeight, tabSpacing);
}

// The first cell holding the point becomes the hover tab and the scan stops. Before that, each
// cell the point misses also tests the current hover cell and clears hoverTab, with a redraw, when
// the point has left it.
void Tab_Ex::TrackHover(Handle control, int px, int py) {
    const auto x = static_cast<float>(px);
    const auto y = static_cast<float>(py);
    for (int i = 1; i <= tabCount; ++i) {
        if (IsPointInTabRect(CellOf(i), x, y)) {
            hoverTab = i;
            Draw(control);
            return;
        }
        if (!IsPointInTabRect(CellOf(hoverTab), x, y)) {
            hoverTab = 0;
            Draw(control);
        }
    }
}

void Tab_Ex::SelectUnderPointer(Handle control, int px, int py) {
    const auto x = static_cast<float>(px);
    const auto y = static_cast<float>(py);
    // Every cell holding the point is selected in turn: on a shared edge the lower tab wins.
    for (int i = 1; i <= tabCount; ++i) {
        // A click on the current tab changes nothing and draws nothing.
        if (IsPointInTabRect(CellOf(i), x, y) && i != currentTab) {
            SelectTab(i);
            Draw(control);
        }
    }
}
