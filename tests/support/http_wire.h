#pragma once

#include <functional>
#include <optional>
#include <string>

#include "support/connection_stream.h"
#include "support/standin_http.h"

namespace standin {

// Reads the next request of the connection; buffer keeps bytes already read past it. Nothing
// when the peer closed or sent something that is not a request.
std::optional<Request> ReadRequest(ConnectionStream& stream, std::string& buffer);

enum class AfterResponse { KeepOpen, Close, Drop };

// Waits as a script asks; false when the server is stopping.
using PauseFunction = std::function<bool(long milliseconds)>;

// Sends the response as its script says and tells what becomes of the connection.
AfterResponse WriteResponse(ConnectionStream& stream, const Request& request,
                            const Response& response, const PauseFunction& pause);

}  // namespace standin
