#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/openssl_handles.h"
#include "support/standin_http.h"
#include "support/test_authority.h"

namespace standin {

struct ServerOptions {
    // False: plain HTTP.
    bool tls = true;
    TlsIdentity identity = LoopbackIdentity();
    // The server stops by itself after this many milliseconds, so a hung client ends too.
    long lifetimeMs = 60'000;
    // 0: a free port.
    std::uint16_t port = 0;
};

// A local stand-in for an outside HTTP(S) service: listens on 127.0.0.1 on a free port (or the
// one given), records every request as it arrived and answers from a script. One thread
// accepts, one thread serves each connection (joined once it ends, so a long-running stand-in does
// not pile them up); the destructor stops and joins them all.
class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Requests whose path (the target without its query) is exactly path.
    void Handle(const std::string& path, Handler handler);
    // The same answer every time.
    void Answer(const std::string& path, Response response);
    // Requests no path matches; without it they get a 404.
    void HandleOthers(Handler handler);

    std::uint16_t Port() const { return port_; }
    // "127.0.0.1:port"
    std::string HostPort() const;
    // "https://127.0.0.1:port" + target (http:// for a plain server).
    std::string Url(std::string_view target) const;

    std::vector<Request> Requests() const;
    void ClearRequests();
    // Connections accepted so far, and how many of their TLS handshakes resumed a session.
    std::size_t Connections() const;
    std::size_t ResumedSessions() const;

private:
    void AcceptLoop();
    void Serve(int socket);
    Handler HandlerFor(const Request& request) const;
    void JoinFinished();
    // Waits as a script asks; false when the server is stopping.
    bool Pause(long milliseconds);
    void Stop();

    ServerOptions options_;
    SslContextPtr tls_;
    int listener_ = -1;
    int wake_ = -1;
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // stopping, or a connection ended
    bool stopping_ = false;
    std::map<std::string, Handler> handlers_;
    Handler others_;
    std::vector<Request> requests_;
    std::size_t connectionCount_ = 0;
    std::size_t resumedCount_ = 0;
    std::set<int> openSockets_;
    // Connection threads by socket; ended ones wait in finished_ to be joined.
    std::map<int, std::thread> connections_;
    std::vector<std::thread> finished_;
    std::thread acceptor_;
};

// A loopback port that refuses connections for as long as this object lives.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t Port() const { return port_; }

private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace standin
