/*
 * Wraps an accepted socket either directly, with recv and send, or through an OpenSSL SSL object
 * bound to the same descriptor. Each method branches on whether ssl_ exists. A caller runs
 * Handshake, then Read and WriteAll, then CloseCleanly.
 */
#include "support/connection_stream.h"

#include <sys/socket.h>

#include <climits>

namespace standin {

ConnectionStream::ConnectionStream(int socket, SSL_CTX* tls) : socket_(socket) {
    if (tls != nullptr) {
        // If SSL_new fails, ssl_ stays null and the stream then behaves as plain HTTP.
        ssl_.reset(SSL_new(tls));
        if (ssl_) {
            SSL_set_fd(ssl_.get(), socket_);
        }
    }
}

bool ConnectionStream::Handshake() {
    return ssl_ == nullptr ? true : SSL_accept(ssl_.get()) == 1;
}

bool ConnectionStream::Resumed() const {
    return ssl_ != nullptr && SSL_session_reused(ssl_.get()) == 1;
}

std::size_t ConnectionStream::Read(char* buffer, std::size_t size) {
    // Clamped because SSL_read takes an int length.
    const int wanted = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    if (ssl_) {
        const int got = SSL_read(ssl_.get(), buffer, wanted);
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    const ssize_t got = recv(socket_, buffer, static_cast<std::size_t>(wanted), 0);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool ConnectionStream::WriteAll(std::string_view data) {
    while (!data.empty()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(data.size(), INT_MAX));
        long written = 0;
        if (ssl_) {
            written = SSL_write(ssl_.get(), data.data(), chunk);
        } else {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE.
            written = send(socket_, data.data(), static_cast<std::size_t>(chunk), MSG_NOSIGNAL);
        }
        if (written <= 0) {
            return false;
        }
        // Partial writes are normal; the loop resends the rest.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void ConnectionStream::CloseCleanly() {
    if (ssl_) {
        SSL_shutdown(ssl_.get());
    }
}

}  // namespace standin
