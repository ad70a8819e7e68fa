#pragma once

// For tests: the Qt widget behind a handle. Only platform code and tests include this header.

#include <QWidget>

#include "platform/ui/handle.h"

// The widget of a control, or the top-level widget of a window; null when none exists. Call on the
// UI thread.
QWidget* WidgetFromHandle(Handle handle);
