/*
 * Reads the QR image path and the uuid out of the login page HTML.
 */
#include "album/qr_page.h"

#include "album/service_hosts.h"
#include "platform/text/text_search.h"

std::optional<std::string> QrImageAddress(std::string_view page) {
    const std::string path = TextBetween(page, "<img class=\"qrcode lightBorder\" src=\"", "\"");
    // An empty path, an absolute URL or a protocol-relative "//" path gives no address.
    if (!path.starts_with('/') || path.starts_with("//")) {
        return std::nullopt;
    }
    return "https://" + wechatOpenHost + path;
}

std::string QrUuid(std::string_view page) {
    return TextBetween(page, "uuid=", "\"");
}
