#pragma once

#include <functional>

// Ends the program's own process at once with exit code 0, after flushing stdio. Nothing else
// runs: no destructor, no exit handler.
void KillProcess();

// Test seam: while set, KillProcess calls it instead and returns. An empty function restores the
// real ending.
using ProcessEnder = std::function<void()>;
void SetProcessEnderForTests(ProcessEnder ender);
