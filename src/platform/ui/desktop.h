#pragma once

#include <functional>
#include <string_view>

// Empties the clipboard and puts the (GBK) text on it as plain text.
void SetClipboardText(std::string_view text);

// Opens an address ("http://", "https://") in the browser or a program path (mapped to the native
// one) in the file browser. False when nothing could be asked to open it.
bool OpenUrl(std::string_view target);

// Test seam: while set, OpenUrl hands the target to the handler instead of the desktop.
using OpenUrlHandler = std::function<void(std::string_view target)>;
void SetOpenUrlHandler(OpenUrlHandler handler);

// Size of the primary screen (the whole screen, not the work area), in pixels.
int GetScreenWidth();
int GetScreenHeight();

// The pointer's position in screen coordinates; 0 when it cannot be read.
int GetMouseX();
int GetMouseY();
