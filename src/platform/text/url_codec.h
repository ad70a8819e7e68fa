#pragma once

#include <string>
#include <string_view>

// The search keyword's form: the UTF-8 bytes of the GBK text, every one as "%" and two upper-case
// hexadecimal digits (letters and digits too); the empty text stays empty.
std::string UrlEncode(std::string_view gbk);

// Percent-decodes byte by byte ("+" stays "+", a decoded zero byte is dropped); with utf8 set the
// decoded bytes are then converted from UTF-8 to GBK.
std::string UrlDecode(std::string_view text, bool utf8);
