#pragma once

#include <QWidget>

#include "platform/ui/handle.h"

// Maps handles to live widgets. A window's handle names its top-level widget; controls placed on
// the window go into its client container.

Handle RegisterWidget(QWidget* widget, QWidget* container = nullptr);
// The widget where children of the handle go; null when the handle names nothing alive.
QWidget* ContainerOfHandle(Handle handle);
// The handle of a widget (0 when it has none).
Handle HandleOfWidget(const QWidget* widget);
