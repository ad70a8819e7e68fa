/*
 * Reads HTTP requests off a ConnectionStream and writes scripted responses back. ReadRequest
 * gathers bytes in the caller's buffer up to the blank line, parses the head, waits for a
 * Content-Length body and leaves later bytes for the next call. WriteResponse settles keep-alive,
 * writes the head, then writes the body in pieces that honour the script's delay, single pause,
 * cut point, chunking or endless repeat, and reports the connection's fate. Every wait goes
 * through the pause callback, and a false from it ends with Drop.
 */
#include "support/http_wire.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace standin {
namespace {

// A head still lacking its blank line past this size is refused; the check runs before each read,
// so the buffer can reach this plus one 16 KiB read.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kChunkSize = 4096;

// Appends one read of at most 16 KiB; false when the read yields nothing, which callers take as
// the end of the connection.
bool Fill(ConnectionStream& stream, std::string& buffer) {
    char block[16 * 1024];
    const std::size_t got = stream.Read(block, sizeof block);
    buffer.append(block, got);
    return got > 0;
}

// Splits at the first and last space, so a line with a single space is refused and a target
// containing spaces stays whole; each later line is kept raw.
std::optional<Request> ParseHead(std::string_view head) {
    Request request;
    std::size_t end = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, end);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace) {
        return std::nullopt;
    }
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    request.version = requestLine.substr(lastSpace + 1);
    while (end != std::string_view::npos) {
        head.remove_prefix(end + 2);
        end = head.find("\r\n");
        request.headerLines.emplace_back(head.substr(0, end));
    }
    return request;
}

// Statuses without a phrase here get a generic word, so the status line stays well-formed.
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string Head(const Request& request, const Response& response, bool closing) {
    std::string head =
        "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    for (const std::string& line : response.headerLines) {
        head += line + "\r\n";
    }
    // The length is the whole body even when cutAt stops it early, so a cut response looks
    // truncated to the client; UntilClose adds no framing header.
    if (response.framing == Framing::Length) {
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    } else if (response.framing == Framing::Chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    }
    if (closing) {
        head += "Connection: close\r\n";
    } else if (request.version == "HTTP/1.0") {
        head += "Connection: keep-alive\r\n";
    }
    return head + "\r\n";
}

// Size in lowercase hex: a 4096-byte piece goes out as 1000, CRLF, the bytes, CRLF. Callers never
// pass an empty piece, which would read as the final chunk.
std::string ChunkOf(std::string_view piece) {
    char size[32];
    const int length = std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    return std::string(size, static_cast<std::size_t>(length)) + std::string(piece) + "\r\n";
}

// The endless body: its bytes in turn, round and round, until the peer goes or the server stops.
AfterResponse WriteEndless(ConnectionStream& stream, const Response& response,
                           const PauseFunction& pause) {
    const std::string_view body = response.body;
    const std::size_t piece = response.trickleEveryMs > 0 ? 1 : kChunkSize;
    const bool chunked = response.framing == Framing::Chunked;
    // at wraps to 0 after the last byte, so a 10-byte body is resent 10 bytes at a time; an empty
    // body writes nothing.
    for (std::size_t at = 0; !body.empty(); at = at == body.size() ? 0 : at) {
        if (response.trickleEveryMs > 0 && !pause(response.trickleEveryMs)) {
            break;
        }
        const std::string_view next = body.substr(at, piece);
        if (!stream.WriteAll(chunked ? ChunkOf(next) : std::string(next))) {
            break;
        }
        at += next.size();
    }
    return AfterResponse::Drop;
}

}  // namespace

std::optional<Request> ReadRequest(ConnectionStream& stream, std::string& buffer) {
    std::size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHead || !Fill(stream, buffer)) {
            return std::nullopt;
        }
    }
    // The head is erased even when parsing fails, since the caller gets nothing and drops the
    // connection.
    std::optional<Request> request = ParseHead(std::string_view(buffer).substr(0, headEnd));
    buffer.erase(0, headEnd + 4);
    if (!request) {
        return std::nullopt;
    }
    // Without Content-Length the body is empty. from_chars refuses an empty value, a sign or
    // trailing characters such as a space.
    std::size_t length = 0;
    if (const auto declared = request->Header("Content-Length")) {
        const auto [end, error] =
            std::from_chars(declared->data(), declared->data() + declared->size(), length);
        if (error != std::errc() || end != declared->data() + declared->size()) {
            return std::nullopt;
        }
    }
    while (buffer.size() < length) {
        if (!Fill(stream, buffer)) {
            return std::nullopt;
        }
    }
    // Bytes past the body stay in buffer for a pipelined next request.
    request->body = buffer.substr(0, length);
    buffer.erase(0, length);
    return request;
}

AfterResponse WriteResponse(ConnectionStream& stream, const Request& request,
                            const Response& response, const PauseFunction& pause) {
    // A cut body stops at cutAt and is dropped without its terminator.
    const bool cut = response.cutAt < response.body.size();
    // HTTP/1.0 clients get one answer per connection unless they ask otherwise.
    const bool keepAlive = request.version == "HTTP/1.1"
                               ? !(request.Header("Connection").value_or("") == "close")
                               : request.Header("Connection").value_or("") == "keep-alive";
    const bool closing = response.framing == Framing::UntilClose || !keepAlive;
    if (response.delayBeforeHeadMs > 0 && !pause(response.delayBeforeHeadMs)) {
        return AfterResponse::Drop;
    }
    if (!stream.WriteAll(Head(request, response, closing))) {
        return AfterResponse::Drop;
    }
    if (response.endless) {
        return WriteEndless(stream, response, pause);
    }
    const std::string_view body = response.body;
    const std::size_t stop = std::min(response.cutAt, body.size());
    const bool chunked = response.framing == Framing::Chunked;
    bool paused = false;
    // at <= stop lets a pause placed exactly at the end still happen.
    for (std::size_t at = 0; at <= stop;) {
        if (at == response.pauseAt && !paused) {
            paused = true;
            if (!pause(response.pauseForMs)) {
                return AfterResponse::Drop;
            }
        }
        if (at == stop) {
            break;
        }
        std::size_t next = std::min(stop, at + kChunkSize);
        // Pieces end at pauseAt so the pause falls between writes: pauseAt 5000 gives pieces
        // 0..4096 and 4096..5000, then the pause, then 5000 onwards.
        if (response.pauseAt > at && response.pauseAt < next) {
            next = response.pauseAt;
        }
        const std::string_view piece = body.substr(at, next - at);
        if (!stream.WriteAll(chunked ? ChunkOf(piece) : std::string(piece))) {
            return AfterResponse::Drop;
        }
        at = next;
    }
    if (cut) {
        return AfterResponse::Drop;
    }
    if (chunked && !stream.WriteAll("0\r\n\r\n")) {
        return AfterResponse::Drop;
    }
    return closing ? AfterResponse::Close : AfterResponse::KeepOpen;
}

}  // namespace standin
