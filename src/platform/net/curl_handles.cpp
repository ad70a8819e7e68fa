#include "platform/net/curl_handles.h"

#include <mutex>
#include <vector>

namespace {

// Idle handles kept for later transfers; more than the threads that download at once is waste.
constexpr std::size_t kMaxIdle = 16;

struct Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<CurlLease::Handles>> idle;
};

// Never destroyed: a worker may still be in a transfer while static destructors run.
Pool& ThePool() {
    static Pool* const pool = std::make_unique<Pool>().release();
    return *pool;
}

}  // namespace

CurlEasy MakeCurlEasy() {
    static std::once_flag initialised;
    static bool ready = false;
    std::call_once(initialised, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return CurlEasy(ready ? curl_easy_init() : nullptr);
}

CurlLease::CurlLease() {
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        if (!pool.idle.empty()) {
            handles_ = std::move(pool.idle.back());
            pool.idle.pop_back();
            return;
        }
    }
    auto fresh = std::make_unique<Handles>(Handles{MakeCurlEasy(), CurlMulti(curl_multi_init())});
    if (fresh->easy && fresh->multi) {
        handles_ = std::move(fresh);
    }
}

CurlLease::~CurlLease() {
    if (!handles_) {
        return;
    }
    // No option of this transfer (callbacks, their data, the header list) outlives it.
    curl_easy_reset(handles_->easy.get());
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.idle.size() < kMaxIdle) {
        pool.idle.push_back(std::move(handles_));
    }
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
