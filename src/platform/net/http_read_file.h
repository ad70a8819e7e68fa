#pragma once

#include <string_view>

#include "platform/net/http_timeouts.h"
#include "platform/text/bytes.h"

// Image download: a GET over HTTP/1.0 with "Connection: close" and its own User-Agent and
// Accept lines only, no cookie, the fragment not sent. Result: every body byte of the final
// answer whatever the status, the bytes so far when reading breaks off (a stall, a close before
// the stated length, the total time limit); empty for an empty address (nothing is sent), when
// no answer came, and when the body is larger than timeouts.maxBodyBytes. Safe to call from
// several threads at once.
Bytes HttpReadFile(std::string_view url, const HttpTimeouts& timeouts = kHttpReadFileTimeouts);

// The same download, for callers that must tell a picture from an error page or a cut-off one.
struct FileDownload {
    Bytes body;
    // Status code of the final answer; 0 when no answer came.
    int status = 0;
    // The answer ended without any error: not cut off, not stalled, all of Content-Length,
    // within the time and size limits.
    bool whole = false;

    // A 2xx answer, read whole, with a body.
    bool Succeeded() const { return whole && status >= 200 && status < 300 && !body.empty(); }
};
FileDownload HttpDownloadFile(std::string_view url,
                              const HttpTimeouts& timeouts = kHttpReadFileTimeouts);
