#pragma once

#include <string>

// The address of the version page, from the settings of the build. A global rather than a
// constant so that tests can point it at a local stand-in.
extern std::string updatePageUrl;
