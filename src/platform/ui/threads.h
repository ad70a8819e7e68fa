#pragma once

#include "platform/ui/handle.h"

// Starts the routine on a new detached thread; never joined. False when no thread could start.
bool StartThread(Routine routine);

// Waits; on the UI thread its events keep being handled meanwhile.
void Delay(int milliseconds);
