#pragma once

#include <string>
#include <string_view>

// The six album-service requests. Each goes to "https://" + albumServiceHost with
// sessionCookie as its cookie and returns the answer text unconverted (UTF-8 from the
// service), empty when the request failed. GET requests carry a fresh timestamp as "_".

// The extra header line of the search and goods requests.
inline constexpr std::string_view mobileUserAgentLine =
    "User-Agent: Mozilla/5.0 (Linux; U; Android 8.1.0; zh-cn; BLA-AL00 "
    "Build/HUAWEIBLA-AL00) AppleWebKit/537.36 (KHTML, like Gecko) Version/4.0 "
    "Chrome/57.0.2987.132 MQQBrowser/8.9 Mobile Safari/537.36";

// keywordEncoded: the keyword after UrlEncode. pageCursor and albumId go out exactly as read.
std::string SearchRequest(std::string_view keywordEncoded);
std::string SearchNextPageRequest(std::string_view keywordEncoded, std::string_view pageCursor);
std::string AlbumInfoRequest();
std::string GoodsPageRequest(std::string_view albumId);
std::string GoodsNextPageRequest(std::string_view albumId, std::string_view pageCursor);
// pageIndex counts from 1.
std::string FollowedShopsRequest(int pageIndex);
