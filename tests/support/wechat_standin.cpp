#include "support/wechat_standin.h"

#include "support/png_image.h"

namespace standin {

std::string QrConnectPage(std::string_view uuid, std::optional<std::string> imageSrc) {
    // With no imageSrc, the uuid "abc" gives "/connect/qrcode/abc", which is the path ServeWechat
    // answers with that uuid's PNG.
    const std::string src = imageSrc ? *imageSrc : kQrImagePathPrefix + std::string(uuid);
    // The poll address sits in a script string as kQrPollPath + "?uuid=" + uuid, followed directly
    // by the closing double quote, so the uuid can be cut out between "uuid=" and that quote.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>login</title></head>\n"
           "<body><div class=\"main impowerBox\"><div class=\"loginPanel normalPanel\">\n"
           "<div class=\"waiting panelContent\"><div class=\"wrp_code\">"
           "<img class=\"qrcode lightBorder\" src=\"" +
           src +
           "\"></div></div></div></div>\n"
           "<script>var fordevtool = \"" +
           kQrPollPath + "?uuid=" + std::string(uuid) +
           "\";</script>\n"
           "</body></html>\n";
}

// Both values are inserted verbatim with no escaping; an empty authCode yields window.wx_code=''.
Response PollAnswer(std::string_view code, std::string_view authCode) {
    return Response::Ok("window.wx_errcode=" + std::string(code) + ";window.wx_code='" +
                            std::string(authCode) + "';",
                        "application/javascript");
}

Response QrErrorPage() {
    // "抱歉，出错了" in GBK.
    return Response::Ok(
        "<html><body><p>\xB1\xA7\xC7\xB8\xA3\xAC\xB3\xF6\xB4\xED\xC1\xCB</p></body></html>",
        "text/html; charset=gbk");
}

void ServeWechat(Server& openPlatform, Server& longPoll, const WechatScript& script) {
    // The first page always carries script.uuid; each later page comes from nextUuids, in list
    // order.
    std::vector<Response> pages = {Response::Ok(QrConnectPage(script.uuid, script.imageSrc))};
    for (const std::string& uuid : script.nextUuids) {
        pages.push_back(Response::Ok(QrConnectPage(uuid)));
        // Each extra uuid's picture is registered through Answer, while the first uuid's picture
        // goes through Handle further down.
        openPlatform.Answer(kQrImagePathPrefix + uuid, Response::Ok(QrPicture(uuid), "image/png"));
    }
    openPlatform.Handle(kQrConnectPath, InTurn(std::move(pages)));
    // With no imageAnswers, the picture path gets a one-element list holding the PNG for
    // script.uuid.
    openPlatform.Handle(kQrImagePathPrefix + script.uuid,
                        script.imageAnswers.empty()
                            ? InTurn({Response::Ok(QrPicture(script.uuid), "image/png")})
                            : InTurn(script.imageAnswers));
    // The polls are served by longPoll, not openPlatform, so a client has to reach both servers.
    longPoll.Handle(kQrPollPath, InTurn(script.polls));
}

// The lines are taken by value so that each one can be moved into the response instead of copied.
Response LoginAuthAnswer(std::vector<std::string> headerLines, int status) {
    Response response = Response::Status(status, "<html><body>ok</body></html>");
    for (std::string& line : headerLines) {
        response.headerLines.push_back(std::move(line));
    }
    return response;
}

}  // namespace standin
