/*
 * Builds the album-service requests: a path on albumServiceHost plus a query or form body, the
 * session cookie cut at its first line end, and an optional extra header line, all handed to
 * HttpRequest, whose answer text is returned as it comes. Get appends the query to the URL, while
 * Post sends the body instead. Search and goods requests carry the mobile User-Agent line; the
 * album-info and followed-shops requests carry none. Next-page requests repeat the first-page
 * parameters with slipType=1 and the cursor sent as timestamp.
 */
#include "album/album_requests.h"

#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "platform/net/http_request.h"
#include "platform/text/timestamp.h"

namespace {

constexpr std::string_view kMomentsPath = "/album/moments";
constexpr std::string_view kGoodsPath = "/album/personal/all";
constexpr std::string_view kShopListPath = "/service/album/get_album_list.jsp";

// The cookie up to its first line end: a damaged or foreign session file must not add header
// lines to the request.
std::string_view CookieLineValue() {
    const std::string_view cookie = sessionCookie;
    // With no CR or LF, find_first_of gives npos and substr keeps the whole cookie; "a=1\r\nX: y"
    // keeps only "a=1".
    return cookie.substr(0, cookie.find_first_of("\r\n"));
}

std::string Get(std::string_view path, const std::string& query, std::string_view extraLine) {
    // The query is appended right after the path, so each caller starts it with its own "?".
    const std::string url = "https://" + albumServiceHost + std::string(path) + query;
    return HttpRequest(url, HttpMethod::Get, {}, CookieLineValue(), extraLine);
}

std::string Post(std::string_view path, const std::string& body, std::string_view extraLine) {
    const std::string url = "https://" + albumServiceHost + std::string(path);
    return HttpRequest(url, HttpMethod::Post, body, CookieLineValue(), extraLine);
}

}  // namespace

std::string SearchRequest(std::string_view keywordEncoded) {
    return Get(kMomentsPath,
               "?&searchValue=" + std::string(keywordEncoded) +
                   "&searchImg=&requestDataType=&_=" + UnixTimestamp(),
               mobileUserAgentLine);
}

std::string SearchNextPageRequest(std::string_view keywordEncoded, std::string_view pageCursor) {
    return Get(kMomentsPath,
               "?&searchValue=" + std::string(keywordEncoded) +
                   "&searchImg=&slipType=1&timestamp=" + std::string(pageCursor) +
                   "&requestDataType=&_=" + UnixTimestamp(),
               mobileUserAgentLine);
}

std::string AlbumInfoRequest() {
    // The search query with an empty keyword and no extra header line.
    return Get(kMomentsPath, "?&searchValue=&searchImg=&requestDataType=&_=" + UnixTimestamp(), {});
}

std::string GoodsPageRequest(std::string_view albumId) {
    // Goods requests are POSTs, so unlike the GET requests they carry no "_" timestamp.
    return Post(kGoodsPath,
                "&albumId=" + std::string(albumId) +
                    "&searchValue=&searchImg=&startDate=&endDate=&sourceId=&requestDataType=",
                mobileUserAgentLine);
}

std::string GoodsNextPageRequest(std::string_view albumId, std::string_view pageCursor) {
    return Post(kGoodsPath,
                "&albumId=" + std::string(albumId) +
                    "&searchValue=&searchImg=&startDate=&endDate=&sourceId=&slipType=1"
                    "&timestamp=" +
                    std::string(pageCursor) + "&requestDataType=",
                mobileUserAgentLine);
}

std::string FollowedShopsRequest(int pageIndex) {
    // The page index goes in as decimal text, so 3 gives "page_index=3".
    return Get(kShopListPath,
               "?act=attention&search_value=&page_index=" + std::to_string(pageIndex) +
                   "&tag_id=&_=" + UnixTimestamp(),
               {});
}
