#pragma once

#include <string>

// Path of a PEM bundle whose certificates are trusted besides the system store (tests and
// private deployments); empty for the system store alone. Starts as the build setting; a new
// path takes effect at the next request. Never destroyed, so a worker that is still running
// while the process ends can read it.
extern std::string& extraCaFile;
