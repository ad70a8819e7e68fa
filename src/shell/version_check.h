#pragma once

#include <string>
#include <string_view>

// The program's own version, compared as text with the published one.
inline constexpr char localVersion[] = "210201";

// The question shown when the published version differs from localVersion.
std::string UpdatePromptText(std::string_view latestVersion);

// Reads the version page (twice: the first answer gives the version, the second the link) and,
// when the published version differs, offers to open the download address.
void CheckForUpdate();
// Thread entry of the check.
void RunUpdateCheck();
