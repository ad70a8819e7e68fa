#pragma once

#include <rapidjson/fwd.h>

struct GbkJsonEncoding;

// A value of a parsed document: GBK strings, RapidJSON's pool allocator.
using JsonValue = rapidjson::GenericValue<GbkJsonEncoding,
                                          rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>;
