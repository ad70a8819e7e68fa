#pragma once

#include <optional>

#include "platform/text/bytes.h"

// Protection of a byte block for the current user: authenticated encryption under the user's
// own random key file. A protected block starts with a magic tag.

// The protected block; empty bytes when protection failed.
Bytes ProtectForUser(const Bytes& plain);

// The original bytes; nullopt when the block is not protected or not under this user's key.
std::optional<Bytes> UnprotectForUser(const Bytes& blob);
