#pragma once

#include <string>
#include <string_view>

// The enlarge settings files in the documents folder: one value under section and key "pd2".
inline constexpr std::string_view kHomeEnlargeFile = "zy配置.ini";
inline constexpr std::string_view kSearchEnlargeFile = "ss配置.ini";
inline constexpr std::string_view kEnlargeSection = "pd2";
inline constexpr std::string_view kEnlargeKey = "pd2";

// The boolean texts of the settings files (GBK: D5 E6 and BC D9).
inline constexpr std::string_view kTrueText = "真";
inline constexpr std::string_view kFalseText = "假";
static_assert(kTrueText.size() == 2 && kFalseText.size() == 2, "texts must be GBK");

// The documents folder path followed by the file name.
std::string DocumentsFilePath(std::string_view fileName);
