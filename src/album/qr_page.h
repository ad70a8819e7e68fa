#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the sign-in cuts from the QR-connect page.

// "https://" + open-platform host + the src of the QR image element. Nothing when that text is
// not a path on the host (it does not start with "/", or starts with "//"), since it would
// otherwise choose the host the tool connects to.
std::optional<std::string> QrImageAddress(std::string_view page);

// The text between "uuid=" and the next double quote; empty when missing.
std::string QrUuid(std::string_view page);
