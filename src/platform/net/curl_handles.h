#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

struct CurlEasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyCleanup>;

// A fresh easy handle; libcurl's process-wide set-up runs once, on the first call from any
// thread. Null when libcurl cannot make one.
CurlEasy MakeCurlEasy();

// The lines of CURLOPT_HTTPHEADER.
class CurlHeaderList {
public:
    // False when libcurl could not take the line; the list is then unchanged.
    bool Append(const std::string& line);
    curl_slist* get() const { return list_.get(); }

private:
    struct Free {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    std::unique_ptr<curl_slist, Free> list_;
};
