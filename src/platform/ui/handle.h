#pragma once

#include <cstdint>
#include <functional>

// Identifies a toolkit window or control; 0 means none. Handles are never reused in a run.
using Handle = std::int32_t;

// A parameterless routine bound to an event, a menu item, a timer or a thread.
using Routine = std::function<void()>;
