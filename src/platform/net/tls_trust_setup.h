#pragma once

#include <curl/curl.h>

#include <string>

// Verification on (chain, host name, dates) against the system store, plus the certificates
// of caFile when it is not empty. caFile must outlive the transfer.
bool SetUpTlsTrust(CURL* handle, const std::string& caFile);
