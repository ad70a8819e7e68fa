#pragma once

#include <string>
#include <string_view>

#include "platform/text/bytes.h"

// The requests of the QR sign-in, all through HttpRequestCom. The hosts are settings of the
// build (service_hosts.h), so the addresses and the header block are made at each call.

// "https://" + open-platform host + "/connect/qrconnect?" and its query items in order, nothing
// percent-encoded; the redirect_uri names the album service exactly as the WeChat side expects.
std::string QrConnectUrl();

// The header block of the probe and the polls: six lines joined by CR LF. Its Host line names
// the open-platform host, also on the polls to the long-poll host.
std::string qrWebHeaders();

// GET the QR-connect URL; the answer body.
Bytes QrPageRequest();
// GET the QR image address with qrWebHeaders; the answer body.
Bytes QrProbeRequest(std::string_view imageAddress);
// GET "/connect/l/qrconnect?uuid=" + uuid on the long-poll host with qrWebHeaders; the body.
Bytes QrPollRequest(std::string_view uuid);
// Exchanges the authorisation code at the album service, over https since the answer carries
// the session. Returns the cookies the answer sets ("name=value" items joined by "; ").
std::string LoginAuthRequest(std::string_view code, std::string_view state);
