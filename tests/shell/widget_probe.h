#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/colour.h"
#include "platform/ui/handle.h"

// What the tests need to see or do on the Qt widget behind a handle. Qt's headers do not compile
// with the GBK execution character set the tests' program texts need, so only widget_probe.cpp
// includes them. Call on the UI thread.

// Whether the widget is shown on screen (it and every ancestor visible).
bool WidgetVisible(Handle handle);
// A left click at the point, in the widget's own coordinates (its centre when x is negative).
void ClickWidget(Handle handle, int x = -1, int y = -1);
// The pointer entering and leaving the widget.
void SendPointerEnter(Handle handle);
void SendPointerLeave(Handle handle);
// Closes a top-level window as its close button does; removes it at once when destroyNow is set.
void CloseTopWindow(Handle handle, bool destroyNow);

// Calls seen, on the UI thread, with a label's text (the program's GBK text) and text colour
// whenever the label is hidden. Destroying a control hides it first, so this sees what the label
// showed last.
void OnLabelHidden(Handle label, std::function<void(const std::string& text, Argb colour)> seen);

// The caption of a group box and the title of a list's column (1-based), as UTF-8.
std::string GroupBoxCaption(Handle handle);
std::string ColumnTitle(Handle list, int column);
bool ListHeaderShown(Handle list);

// A u8"" literal as the UTF-8 bytes the probe gives.
inline std::string Utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}
