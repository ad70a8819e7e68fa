#pragma once

#include <cstddef>

// Bytes that must be readable after the terminating zero of a text given to SkipPlainGbk.
inline constexpr std::size_t kPlainScanPadding = 64;

// Inside a JSON string of GBK text, from p (at a character boundary) on: the first byte that
// does not stand for itself, that is a quote, a backslash that is no trail byte, a control
// character, 0xFF, or a lead byte not followed by a trail byte. The text must end with a zero
// byte followed by kPlainScanPadding readable bytes.
const char* SkipPlainGbk(const char* p);

// The same, a byte at a time; what SkipPlainGbk does where no vector unit serves.
const char* SkipPlainGbkBytewise(const char* p);
