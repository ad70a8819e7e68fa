#pragma once

#include <string_view>

#include "platform/net/http_timeouts.h"
#include "platform/text/bytes.h"

// Image download: a GET over HTTP/1.0 with its own User-Agent and Accept lines only, no
// cookie, the fragment not sent. Result: every body byte of the final answer whatever the
// status, the bytes so far when reading breaks off; empty for an empty address (nothing is
// sent) or when no answer came. Safe to call from several threads at once.
Bytes HttpReadFile(std::string_view url, const HttpTimeouts& timeouts = kHttpReadFileTimeouts);
