/*
 * Builds each QR sign-in request from the host globals at call time and sends it through
 * HttpRequestCom. The page, probe and poll calls return answer bodies, while the code exchange
 * keeps only the cookies. The sign-in reads its state back out of QrConnectUrl, so that URL's
 * state item is the one the exchange sends.
 */
#include "album/qr_requests.h"

#include "album/service_hosts.h"
#include "platform/net/http_request_com.h"

std::string QrConnectUrl() {
    return "https://" + wechatOpenHost + "/connect/qrconnect?appid=" + wechatAppId +
           "&scope=snsapi_login&redirect_uri=http://" + albumServiceHost +
           "/service/mp/pc_login_auth.jsp&state=5208164739206418&login_type=jssdk"
           "&self_redirect=default&styletype=&sizetype=&bgcolor=&rst=&style=white";
}

std::string qrWebHeaders() {
    const std::string hostLine = "Host: " + wechatOpenHost + "\r\n";
    // The first four literals join at compile time into one char array; adding hostLine, a
    // std::string, is what makes the + chain compile.
    return "Connection: Keep-Alive\r\n"
           "Content-Type: text/plain; Charset=UTF-8\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Language: zh-cn\r\n" +
           hostLine +
           "User-Agent: Mozilla/5.0 (iPhone; CPU iPhone OS 12_2 like Mac OS X) "
           "AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148 "
           "MicroMessenger/7.0.0(0x17000024) NetType/WIFI Language/zh_CN";
}

Bytes QrPageRequest() {
    return HttpRequestCom(QrConnectUrl());
}

Bytes QrProbeRequest(std::string_view imageAddress) {
    return HttpRequestCom(imageAddress, 0, qrWebHeaders());
}

Bytes QrPollRequest(std::string_view uuid) {
    return HttpRequestCom(
        "https://" + wechatLongPollHost + "/connect/l/qrconnect?uuid=" + std::string(uuid), 0,
        qrWebHeaders());
}

std::string LoginAuthRequest(std::string_view code, std::string_view state) {
    // Only the cookie out-parameter is kept and the answer body is dropped; when the answer sets
    // no cookie the result stays empty, which HoldsSession then rejects.
    std::string cookies;
    HttpRequestCom("https://" + albumServiceHost + "/service/mp/pc_login_auth.jsp?code=" +
                       std::string(code) + "&state=" + std::string(state),
                   0, {}, &cookies);
    return cookies;
}
