#pragma once

#include <string>
#include <string_view>

// The restart script before its placeholders are filled: 78 bytes, four lines, CR LF between
// them and none after the last.
inline constexpr char restartBatchTemplate[] =
    "@echo off \r\n"
    "@ping 127.0.0.1 -n 秒数 >nul\r\n"
    "start \"\" \"<文件名>\"\r\n"
    "del Restart.bat";

// The script that waits, starts programPath again and deletes itself. The path goes in first,
// so the wait's placeholder is always the one in the ping line.
std::string FillRestartScript(std::string_view programPath, int waitSeconds);
