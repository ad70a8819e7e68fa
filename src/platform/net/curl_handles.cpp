#include "platform/net/curl_handles.h"

#include <mutex>

CurlEasy MakeCurlEasy() {
    static std::once_flag initialised;
    static bool ready = false;
    std::call_once(initialised, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return CurlEasy(ready ? curl_easy_init() : nullptr);
}

bool CurlHeaderList::Append(const std::string& line) {
    curl_slist* longer = curl_slist_append(list_.get(), line.c_str());
    if (longer == nullptr) {
        return false;
    }
    list_.release();
    list_.reset(longer);
    return true;
}
