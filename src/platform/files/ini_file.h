#pragma once

#include <string>
#include <string_view>

// Private-profile (INI) files: GBK bytes, CR LF lines, section and key names compared without
// regard to ASCII case. Paths are program paths.

// The value of the key in the section, one pair of double quotes around it dropped; empty when
// the file, the section or the key is missing. Only a regular file of at most a MiB is read.
std::string ReadIniValue(std::string_view path, std::string_view section, std::string_view key);

// Sets the key in the section, adding either when missing and creating the file when needed;
// other sections and keys stay. The file is replaced whole, never left half written. False, the
// file untouched, when it is read-only or cannot be read.
bool WriteIniValue(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view value);
