#pragma once

#include <string>

// length characters drawn uniformly from "0-9a-zA-Z" with the kernel's random source, so that
// two calls never share a result by sharing a clock tick.
std::string RandomText(int length);
