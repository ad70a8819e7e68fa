#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

struct CurlEasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyCleanup>;

struct CurlMultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using CurlMulti = std::unique_ptr<CURLM, CurlMultiCleanup>;

// A fresh easy handle; libcurl's process-wide set-up runs once, on the first call from any
// thread, and is never undone. Null when libcurl cannot make one.
CurlEasy MakeCurlEasy();

// An easy handle and a multi handle to drive it, taken from a process-wide pool for one
// transfer at a time and given back, with every option reset, when the lease ends. Handles
// live on between transfers; connections do not (see the transfer's options).
class CurlLease {
public:
    CurlLease();
    ~CurlLease();
    CurlLease(const CurlLease&) = delete;
    CurlLease& operator=(const CurlLease&) = delete;

    // Null when libcurl could not make the handles.
    CURL* easy() const { return handles_ ? handles_->easy.get() : nullptr; }
    CURLM* multi() const { return handles_ ? handles_->multi.get() : nullptr; }

    struct Handles {
        CurlEasy easy;
        CurlMulti multi;
    };

private:
    std::unique_ptr<Handles> handles_;
};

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
