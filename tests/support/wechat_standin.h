#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/standin_server.h"

namespace standin {

// The WeChat open-platform side of the QR sign-in and the album service's code exchange.

inline const std::string kQrConnectPath = "/connect/qrconnect";
inline const std::string kQrImagePathPrefix = "/connect/qrcode/";
inline const std::string kQrPollPath = "/connect/l/qrconnect";
inline const std::string kLoginAuthPath = "/service/mp/pc_login_auth.jsp";

// The QR-connect page: the QR image element with the src given (by default the picture's path
// for this uuid) and the long-poll address holding "uuid=" + uuid + a double quote.
std::string QrConnectPage(std::string_view uuid, std::optional<std::string> imageSrc = {});

// A long-poll answer: "window.wx_errcode=" + code + ";window.wx_code='" + authCode + "';".
Response PollAnswer(std::string_view code, std::string_view authCode = {});

// The open platform's error page, in GBK as the sign-in looks for its text.
Response QrErrorPage();

struct WechatScript {
    std::string uuid = "061xKk0w3cGq7Y2T";
    // The src of the page's QR image element; nothing: the picture's own path.
    std::optional<std::string> imageSrc{};
    // Answers of the picture's address, in turn (the probe, then the download); nothing: the
    // QR picture every time.
    std::vector<Response> imageAnswers{};
    // The long-poll answers in turn; the last repeats.
    std::vector<Response> polls{};
    // The uuids of the QR-connect page after the first, in turn (the last repeats), each with a
    // QR picture of its own: a sign-in that starts over gets a new QR code.
    std::vector<std::string> nextUuids{};
};

// Serves the QR-connect page and the QR picture of the script on the open platform's host, and
// its long-poll answers on the long-poll host, as the real service splits them.
void ServeWechat(Server& openPlatform, Server& longPoll, const WechatScript& script);

// An answer of the code exchange: the status, these header lines (Set-Cookie lines among them)
// and a small page; with no lines it sets no cookie.
Response LoginAuthAnswer(std::vector<std::string> headerLines, int status = 200);

}  // namespace standin
