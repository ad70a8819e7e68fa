/*
 * Starts empty, which HoldsSession treats as holding no session.
 */
#include "album/session_cookie.h"

std::string sessionCookie;
