#pragma once

#include <cstdint>
#include <string_view>

// Caption of both pages' enlarge check boxes.
inline constexpr std::string_view kEnlargeBoxText =
    "是否实时放大图片[如果软件崩溃.请关闭我.关闭后需重启程序才能生效]";

// The flag stored in a settings file; an empty value is first replaced by "真".
std::int32_t ReadEnlargeFlag(std::string_view fileName);

// Last step of the main-view build: ticks each page's enlarge box from its settings file and
// binds that page's thumbnail hover handlers when the flag is on.
void ApplyEnlargeSettings();

// Click handler of the home page's enlarge box: a tick binds the home hover handlers again and
// stores "真"; an untick stores "假" and unbinds nothing.
void OnHomeEnlargeToggled();
