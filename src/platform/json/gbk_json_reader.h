#pragma once

#include <cstddef>

#include "platform/json/gbk_plain_scan.h"
#include "platform/json/json_document.h"

// Deep enough for any answer; shallow enough that the recursive reader and writers cannot
// exhaust a stack.
inline constexpr unsigned kMaxJsonDepth = 512;

// Reads the JSON text text[0, size) into document, in place: strings are decoded into the
// text itself and the document points into it, so the text must outlive the document.
// text[size] must be a zero byte followed by kPlainScanPadding readable bytes. False, leaving the
// document unspecified, when the text is not exactly one JSON value (RFC 8259; white space around
// it) or nests deeper than kMaxJsonDepth.
//
// Strings are GBK: a lead byte and its trail byte are taken whole (a trail byte 0x5C is no
// backslash), bytes that form no GBK character become "?", a \u escape becomes its GBK
// character or one "?" per UTF-16 unit GBK lacks, a lone surrogate included. Numbers read as
// JSON.parse reads them: integers that fit 64 bits exactly, others correctly rounded, beyond
// the double range as infinity or zero.
bool ReadGbkJson(char* text, std::size_t size, JsonDocument& document);
