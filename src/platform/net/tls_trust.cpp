#include "platform/net/tls_trust.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "build_settings.h"
#include "platform/net/tls_trust_setup.h"

std::string extraCaFile = build_settings::kCaFile;

namespace {

// Runs after libcurl has loaded the system store into the context: adds, never replaces.
CURLcode AddExtraCertificates(CURL*, void* sslContext, void* caFile) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    const auto* path = static_cast<const std::string*>(caFile);
    // An unreadable bundle leaves the system store alone to decide.
    X509_STORE_load_file(store, path->c_str());
    ERR_clear_error();
    return CURLE_OK;
}

}  // namespace

bool SetUpTlsTrust(CURL* handle, const std::string& caFile) {
    bool ok = curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (ok && !caFile.empty()) {
        // A cached store could be shared; the extra certificates go into this handle's own.
        ok =
            curl_easy_setopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCertificates) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &caFile) == CURLE_OK;
    }
    return ok;
}
