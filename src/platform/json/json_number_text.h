#pragma once

#include <string>

#include "platform/json/json_object.h"

// Appends a number value in JavaScript's form; integers stored exactly take a fast path.
void AppendJsonNumberText(std::string& out, const JsonValue& number);
