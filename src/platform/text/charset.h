#pragma once

#include <string>
#include <string_view>

// Texts inside the program are GBK (code page 936). These convert at the edges.

// One "?" per UTF-16 unit GBK lacks (an emoji gives "??"); malformed UTF-8 gives "?" per
// maximal invalid subpart.
std::string Utf8ToGbk(std::string_view utf8);

std::string GbkToUtf8(std::string_view gbk);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);
