#pragma once

#include <memory>
#include <string_view>

#include "platform/json/gbk_json_reader.h"
#include "platform/json/json_object.h"

// The root of the document of a GBK JSON text, owning the whole document; null when the text
// is empty, is not JSON or nests deeper than kMaxJsonDepth.
std::shared_ptr<const JsonValue> ParseGbkJson(std::string_view gbkText);
