#pragma once

// Where a window of the given size starts so that it sits centred on a screen of the given size:
// screen / 2 - window / 2, computed in floating point and truncated toward zero.
int CentredPosition(int screenSize, int windowSize);
