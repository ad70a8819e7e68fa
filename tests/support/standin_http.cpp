#include "support/standin_http.h"

#include <memory>
#include <mutex>

namespace standin {
namespace {

// ASCII letters only; every other byte passes through unchanged, so a header name with non-ASCII
// letters matches only byte for byte.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<std::string> Request::Header(std::string_view name) const {
    for (const std::string& line : headerLines) {
        // A line with no colon is skipped rather than matched, and a later line with the same name
        // never wins over the first.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos &&
            SameIgnoringCase(Trimmed(std::string_view(line).substr(0, colon)), name)) {
            return std::string(Trimmed(std::string_view(line).substr(colon + 1)));
        }
    }
    return std::nullopt;
}

Response Response::Ok(std::string body, std::string contentType) {
    return Status(200, std::move(body), std::move(contentType));
}

Response Response::Status(int status, std::string body, std::string contentType) {
    Response response;
    response.status = status;
    response.headerLines = {"Content-Type: " + contentType};
    response.body = std::move(body);
    return response;
}

Response Response::Redirect(std::string location, int status) {
    Response response = Status(status, "<html><body>moved</body></html>");
    response.headerLines.push_back("Location: " + location);
    return response;
}

Handler InTurn(std::vector<Response> responses) {
    struct Script {
        std::mutex mutex;
        std::vector<Response> responses;
        std::size_t next = 0;
    };
    // Held by shared pointer so every copy of the returned handler advances the same counter under
    // the same mutex.
    auto script = std::make_shared<Script>();
    script->responses = std::move(responses);
    return [script](const Request&) {
        std::lock_guard lock(script->mutex);
        if (script->responses.empty()) {
            return Response::Status(404, "no answer scripted");
        }
        // Clamps to the last entry: with three responses, calls 0, 1 and 2 get entries 0, 1 and 2,
        // and call 3 and every later call get entry 2 again.
        const std::size_t index = std::min(script->next, script->responses.size() - 1);
        ++script->next;
        return script->responses[index];
    };
}

}  // namespace standin
