#pragma once

#include <functional>

#include "platform/ui/handle.h"

// Starts the routine on a new detached thread; never joined. False when no thread could start.
bool StartThread(Routine routine);

// Test seam: while set, StartThread first offers the routine to the hold, on the calling thread.
// A routine the hold keeps (it returns true) is not started; the test starts it later itself.
using ThreadHold = std::function<bool(const Routine& routine)>;
void SetThreadHold(ThreadHold hold);

// Threads started by StartThread whose routine has not returned yet. The program never waits
// for them; tests do, so that no worker of one test runs on into the next or into the exit.
int RunningThreads();

// Waits; on the UI thread its events keep being handled meanwhile.
void Delay(int milliseconds);
