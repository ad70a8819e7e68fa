#pragma once

#include <ctime>
#include <string>

// The 13-digit request timestamp from the local clock.
std::string UnixTimestamp();

// The same for a given local time: the whole seconds from local 1970-01-01 08:00:00 to that
// time, then its milliseconds as three digits, padded with "0" at the end to 13 characters.
// On a UTC+8 clock this is the Unix time in milliseconds.
std::string UnixTimestampAt(const std::tm& localTime, int milliseconds);
