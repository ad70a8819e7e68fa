#pragma once

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"
#include "platform/json/json_object.h"

using JsonDocument =
    rapidjson::GenericDocument<GbkJsonEncoding,
                               rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>,
                               rapidjson::CrtAllocator>;
