#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// A request as it arrived on the wire.
struct Request {
    std::string method;
    std::string target;
    std::string version;                   // "HTTP/1.1"
    std::vector<std::string> headerLines;  // in arrival order, without line ends
    std::string body;

    std::string RequestLine() const { return method + " " + target + " " + version; }
    // The target without its query.
    std::string Path() const { return target.substr(0, target.find('?')); }
    // Value of the first line with this name (compared without case), blanks trimmed.
    std::optional<std::string> Header(std::string_view name) const;
};

enum class Framing {
    Length,      // Content-Length
    Chunked,     // Transfer-Encoding: chunked
    UntilClose,  // no length; the connection closes after the body
};

inline constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// What the stand-in answers. Content-Length, Transfer-Encoding and Connection lines come from
// the framing; headerLines are the rest, sent as written.
struct Response {
    int status = 200;
    std::vector<std::string> headerLines;
    std::string body;
    Framing framing = Framing::Length;
    // Nothing at all is sent for this many milliseconds.
    long delayBeforeHeadMs = 0;
    // After pauseAt body bytes nothing is sent for pauseForMs.
    std::size_t pauseAt = kNoPosition;
    long pauseForMs = 0;
    // After cutAt body bytes the connection drops, though the full length was declared.
    std::size_t cutAt = kNoPosition;
    // The body goes out again and again without end (framing Chunked or UntilClose), one byte
    // every trickleEveryMs milliseconds when that is above 0, else as fast as the peer takes it.
    bool endless = false;
    long trickleEveryMs = 0;

    static Response Ok(std::string body, std::string contentType = "text/html; charset=utf-8");
    static Response Status(int status, std::string body,
                           std::string contentType = "text/html; charset=utf-8");
    static Response Redirect(std::string location, int status = 302);
};

using Handler = std::function<Response(const Request&)>;

// Answers successive requests with the given responses in turn; the last one repeats.
Handler InTurn(std::vector<Response> responses);

}  // namespace standin
