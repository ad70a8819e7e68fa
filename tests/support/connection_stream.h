#pragma once

#include <openssl/ssl.h>

#include <cstddef>
#include <string_view>

#include "support/openssl_handles.h"

namespace standin {

// One accepted connection, plain or TLS. The socket stays the caller's.
class ConnectionStream {
public:
    // tls null: plain HTTP.
    ConnectionStream(int socket, SSL_CTX* tls);

    // The TLS handshake; true at once for plain HTTP.
    bool Handshake();
    // The handshake resumed an earlier TLS session of the peer.
    bool Resumed() const;
    // Bytes read, or 0 when the peer closed or the connection failed.
    std::size_t Read(char* buffer, std::size_t size);
    bool WriteAll(std::string_view data);
    // Ends TLS with its close notice; a dropped connection skips this.
    void CloseCleanly();

private:
    int socket_;
    SslPtr ssl_;
};

}  // namespace standin
