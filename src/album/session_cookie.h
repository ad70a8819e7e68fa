#pragma once

#include <string>

// The Cookie value of every album-service request: loaded from the session file on entering
// the main view, or set by the sign-in.
extern std::string sessionCookie;
