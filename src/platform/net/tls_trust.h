#pragma once

#include <string>

// Path of a PEM bundle whose certificates are trusted besides the system store (tests and
// private deployments); empty for the system store alone. Starts as the build setting.
extern std::string extraCaFile;
