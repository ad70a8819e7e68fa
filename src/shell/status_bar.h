#pragma once

#include <string_view>

// "验证Cookie成功", 15 blanks, "|", 15 blanks, "欢迎使用......", 15 blanks, "|": 75 GBK bytes.
inline constexpr std::string_view kStatusBarWelcome =
    "验证Cookie成功               |               欢迎使用......               |";
static_assert(kStatusBarWelcome.size() == 75, "status text must be 75 GBK bytes");

// Creates the status bar on the window, 40 pixels above its bottom, as wide as the window.
void CreateStatusBar();
