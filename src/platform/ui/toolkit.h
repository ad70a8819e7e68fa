#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/text/bytes.h"
#include "platform/ui/handle.h"

// Base of a helper library "loaded from memory"; nothing is loaded on Linux (Qt is linked).
using ModuleBase = std::intptr_t;

// Starts the toolkit: the application object and the dispatcher that carries calls of other
// threads over to the UI thread. Call once, on the thread that runs the message loop, before any
// other toolkit operation. A second call does nothing and returns true.
bool InitToolkitModule();

// No-ops that succeed: LoadModuleFromMemory returns a non-zero base.
ModuleBase LoadModuleFromMemory(const Bytes& image);
void FreeModuleFromMemory(ModuleBase base);

// Creates the hidden, frameless top-level window with its own caption bar. Without a position the
// window is centred on the screen's work area. Returns its handle, 0 on failure.
Handle CreateTopWindow(Handle parent, std::string_view title, std::optional<int> x,
                       std::optional<int> y, int width, int height, bool sizable);

// Sets the toolkit's defaults. The font name is GBK; size is in pixels; style 0 is regular. The
// theme, password and layout are accepted and not used.
bool InitToolkit(ModuleBase helperModule, bool loadedFromMemory, const Bytes& defaultTheme,
                 std::string_view themePassword, std::string_view layout, std::string_view fontName,
                 int fontSize, int fontStyle, int textRenderingHint);

// Runs the UI thread's event loop until the window no longer exists.
void RunMessageLoop(Handle window);

// Runs the routine on the UI thread and waits for it; on the UI thread (or before the toolkit
// started) it runs directly. The UI thread never waits for another thread here.
void RunOnUiThread(const std::function<void()>& routine);

bool IsUiThread();
