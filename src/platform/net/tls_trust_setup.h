#pragma once

#include <curl/curl.h>

#include <string>

// Verification on (chain, host name, dates) against the system store, plus the certificates
// of caFile when it is not empty. The certificates of each caFile are loaded once per process
// and its TLS sessions are kept for later connections with the same trust.
bool SetUpTlsTrust(CURL* handle, const std::string& caFile);
