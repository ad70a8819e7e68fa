/*
 * Centres in double, then truncates: screen 1366 and window 261 give 552.5, so 552.
 */
#include "app/window_centring.h"

int CentredPosition(int screenSize, int windowSize) {
    return static_cast<int>(screenSize / 2.0 - windowSize / 2.0);
}
