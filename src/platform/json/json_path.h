#pragma once

#include <string_view>

#include "platform/json/json_object.h"

// The value a path names below root, or null when it is missing or the path is malformed.
// Grammar: the empty path is root; otherwise segments, each ".name" (the first without the
// dot), "['name']" or "[digits]". A bare name runs to the next "." or "["; quoted names may
// hold anything but "'". Names are GBK: a trail byte "[" inside a character does not end one.
const JsonValue* FindJsonPath(const JsonValue& root, std::string_view path);
