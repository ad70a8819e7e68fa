#pragma once

#include <cstdint>

#include "platform/ui/painting.h"

// Geometry of the vertical tab strip, in the strip's own coordinates.

// True when the point lies in the rectangle; all four edges belong to it.
bool IsPointInTabRect(const RectF& rect, float px, float py);

// A new rectangle (x + dx, y + dy, w + dw, h + dh), each member truncated toward zero.
RectF OffsetRectF(float dx, float dy, float dw, float dh, const RectF& rect);

// The pointer position packed in a message's second parameter: x is the low 16 bits unsigned
// (0 to 65535), y the high 16 bits signed.
int GetXFromLParam(std::intptr_t lParam);
int GetYFromLParam(std::intptr_t lParam);

// Cell of tab i (1-based); i = 0 gives the cell one step above tab 1.
RectF TabCellRect(int index, int tabWidth, int tabHeight, int tabSpacing);

// The bar along the bottom 3 pixels of a tab's cell.
RectF TabBarRect(int index, int tabWidth, int tabHeight, int tabSpacing);
