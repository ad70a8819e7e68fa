#include "platform/net/tls_trust.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "build_settings.h"
#include "platform/net/curl_handles.h"
#include "platform/net/tls_trust_setup.h"

std::string& extraCaFile = *std::make_unique<std::string>(build_settings::kCaFile).release();

namespace {

// The certificates trusted with one extra bundle, and the TLS sessions made with them: a
// session is only ever resumed under the trust it was verified with.
struct Trust {
    X509_STORE* store = nullptr;
    CURLSH* share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

void LockShared(CURL*, curl_lock_data data, curl_lock_access, void* trust) {
    static_cast<Trust*>(trust)->locks[data].lock();
}

void UnlockShared(CURL*, curl_lock_data data, void* trust) {
    static_cast<Trust*>(trust)->locks[data].unlock();
}

// libcurl's own system store (its built-in bundle and folder) plus caFile, with the
// verification flags libcurl sets on a store it loads itself (partial chains, trusted first).
X509_STORE* BuildStore(const std::string& caFile) {
    CurlEasy probe = MakeCurlEasy();
    X509_STORE* store = probe ? X509_STORE_new() : nullptr;
    if (store == nullptr) {
        return nullptr;
    }
    char* systemFile = nullptr;
    char* systemFolder = nullptr;
    curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &systemFile);
    curl_easy_getinfo(probe.get(), CURLINFO_CAPATH, &systemFolder);
    // Whatever fails to load is simply not trusted.
    if (systemFile != nullptr) {
        X509_STORE_load_file(store, systemFile);
    }
    if (systemFolder != nullptr) {
        X509_STORE_load_path(store, systemFolder);
    }
    if (!caFile.empty()) {
        X509_STORE_load_file(store, caFile.c_str());
    }
    ERR_clear_error();
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
    return store;
}

std::unique_ptr<Trust> MakeTrust(const std::string& caFile) {
    auto trust = std::make_unique<Trust>();
    trust->store = BuildStore(caFile);
    trust->share = curl_share_init();
    const bool ok =
        trust->store != nullptr && trust->share != nullptr &&
        curl_share_setopt(trust->share, CURLSHOPT_LOCKFUNC, &LockShared) == CURLSHE_OK &&
        curl_share_setopt(trust->share, CURLSHOPT_UNLOCKFUNC, &UnlockShared) == CURLSHE_OK &&
        curl_share_setopt(trust->share, CURLSHOPT_USERDATA, trust.get()) == CURLSHE_OK &&
        curl_share_setopt(trust->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
    if (!ok) {
        curl_share_cleanup(trust->share);
        X509_STORE_free(trust->store);
        return nullptr;
    }
    return trust;
}

// One trust per bundle path seen, kept until the process ends: transfers on other threads
// may use them while static destructors run.
Trust* TrustFor(const std::string& caFile) {
    struct Registry {
        std::mutex mutex;
        std::map<std::string, std::unique_ptr<Trust>> trusts;
    };
    static Registry* const registry = std::make_unique<Registry>().release();
    std::lock_guard lock(registry->mutex);
    std::unique_ptr<Trust>& trust = registry->trusts[caFile];
    if (!trust) {
        trust = MakeTrust(caFile);
    }
    return trust.get();
}

// libcurl loads no certificates itself (no bundle, no folder); verification uses the shared
// store instead of the context's empty one.
CURLcode UseTrustedStore(CURL*, void* sslContext, void* store) {
    return SSL_CTX_set1_verify_cert_store(static_cast<SSL_CTX*>(sslContext),
                                          static_cast<X509_STORE*>(store)) == 1
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

bool SetUpTlsTrust(CURL* handle, const std::string& caFile) {
    Trust* trust = TrustFor(caFile);
    return trust != nullptr && curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_CAINFO, static_cast<char*>(nullptr)) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_CAPATH, static_cast<char*>(nullptr)) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &UseTrustedStore) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, trust->store) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_SHARE, trust->share) == CURLE_OK;
}
