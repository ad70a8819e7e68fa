#pragma once

#include <string>

// Header lines the request blocks are built from, as the builder makes them and as they reach
// the wire.
inline const std::string kMsie9 =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";
inline const std::string kAccept = "Accept: text/html, application/xhtml+xml, */*";
inline const std::string kEncoding = "Accept-Encoding: gbk, GB2312";
inline const std::string kLanguage = "Accept-Language: zh-cn";
inline const std::string kForm = "Content-Type: application/x-www-form-urlencoded";
inline const std::string kNoCache = "Cache-Control: no-cache";

// The block the QR sign-in page is asked for with.
inline const std::string kQrWebHeaders =
    "Connection: Keep-Alive\r\n"
    "Content-Type: text/plain; Charset=UTF-8\r\n"
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
    "Accept-Language: zh-cn\r\n"
    "Host: open.example.test\r\n"
    "User-Agent: Mozilla/5.0 (iPhone; CPU iPhone OS 12_2 like Mac OS X) AppleWebKit/605.1.15 "
    "(KHTML, like Gecko) Mobile/15E148 MicroMessenger/7.0.0(0x17000024) NetType/WIFI "
    "Language/zh_CN";
