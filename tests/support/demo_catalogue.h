#pragma once

#include "support/standin_server.h"

namespace demo {

// Serves a small believable data set: the WeChat sign-in (every QR page a new code that waits
// for a few polls, is then scanned and then confirmed), the code exchange with its cookies, the
// followed shops, the own album, each shop's goods and the keyword search page by page, and the
// goods pictures. The album paths answer only requests that carry the session's token.
void ServeCatalogue(standin::Server& server);

}  // namespace demo
