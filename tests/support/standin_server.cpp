#include "support/standin_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "support/http_wire.h"

namespace standin {
namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("stand-in server: ") + what);
    }
}

// A loopback socket bound to the given port, or to a free one when it is 0; port receives the
// port bound.
int BoundLoopbackSocket(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Require(fd >= 0, "socket");
    // Only a fixed port gets SO_REUSEADDR; with port 0 the kernel picks a free port, which
    // getsockname then reports back.
    if (port != 0) {
        // A fixed port is taken again right after the previous run.
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        Require(false, "bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

SslContextPtr ServerContext(const TlsIdentity& identity) {
    SslContextPtr context(SSL_CTX_new(TLS_server_method()));
    Require(context != nullptr, "TLS context");
    BioPtr certificate(BIO_new_mem_buf(identity.certificatePem.data(),
                                       static_cast<int>(identity.certificatePem.size())));
    X509Ptr x509(PEM_read_bio_X509(certificate.get(), nullptr, nullptr, nullptr));
    BioPtr key(BIO_new_mem_buf(identity.privateKeyPem.data(),
                               static_cast<int>(identity.privateKeyPem.size())));
    KeyPtr privateKey(PEM_read_bio_PrivateKey(key.get(), nullptr, nullptr, nullptr));
    // A PEM that fails to parse leaves a null handle, which this single check reports together
    // with a certificate or key the context rejects.
    Require(x509 && privateKey && SSL_CTX_use_certificate(context.get(), x509.get()) == 1 &&
                SSL_CTX_use_PrivateKey(context.get(), privateKey.get()) == 1,
            "server identity");
    return context;
}

// Replies of the server must not kill the test process when a client has gone.
void IgnoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// A client that stops talking does not hold a connection thread for long.
void LimitBlocking(int socket) {
    // Ten seconds for each blocking receive or send; a call that runs out fails instead of waiting
    // on.
    timeval limit{10, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

}  // namespace

Server::Server(ServerOptions options) : options_(std::move(options)) {
    IgnoreBrokenPipes();
    if (options_.tls) {
        tls_ = ServerContext(options_.identity);
    }
    port_ = options_.port;
    listener_ = BoundLoopbackSocket(port_);
    wake_ = eventfd(0, EFD_CLOEXEC);
    // Either failure closes what was opened so far before throwing; the acceptor has not started,
    // so no other thread uses these descriptors.
    if (wake_ < 0 || listen(listener_, 64) != 0) {
        close(listener_);
        if (wake_ >= 0) {
            close(wake_);
        }
        Require(false, "listen");
    }
    acceptor_ = std::thread(&Server::AcceptLoop, this);
}

Server::~Server() {
    // Stop first, so the acceptor's poll wakes through the eventfd and its stopping_ check ends
    // the loop before the join.
    Stop();
    acceptor_.join();
    // No new connection thread starts once the acceptor has ended.
    std::unique_lock lock(mutex_);
    // Stop has shut down every open socket, so each Serve thread leaves its reads and writes,
    // moves itself to finished_ and notifies; an empty map means every thread is waiting there to
    // be joined.
    changed_.wait(lock, [this] { return connections_.empty(); });
    lock.unlock();
    JoinFinished();
    close(listener_);
    close(wake_);
}

void Server::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (int socket : openSockets_) {
        shutdown(socket, SHUT_RDWR);
    }
    const std::uint64_t one = 1;
    // Writing 1 makes the eventfd readable, so a poll in AcceptLoop returns at once instead of
    // after its timeout.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    changed_.notify_all();
}

void Server::AcceptLoop() {
    // lifetimeMs counts from the start of this loop; when it runs out, the acceptor calls Stop
    // itself, which also cuts every open connection.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.lifetimeMs);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            Stop();
            return;
        }
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_, POLLIN, 0}};
        // Waits at most one second, or less when the lifetime ends sooner: with 300 ms left the
        // timeout is 300.
        const int ready =
            poll(watched, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        if (ready <= 0 || (watched[0].revents & POLLIN) == 0) {
            continue;
        }
        const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            continue;
        }
        JoinFinished();
        std::lock_guard lock(mutex_);
        ++connectionCount_;
        openSockets_.insert(socket);
        connections_.emplace(socket, std::thread(&Server::Serve, this, socket));
    }
}

void Server::JoinFinished() {
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    // Joined after the lock is released: a thread in finished_ may still hold mutex_ in Serve's
    // last lines, and joining under the lock would wait on it forever.
    for (std::thread& thread : finished) {
        thread.join();
    }
}

void Server::Serve(int socket) {
    LimitBlocking(socket);
    {
        ConnectionStream stream(socket, tls_.get());
        // Stays Drop when the handshake fails, so the socket is closed without CloseCleanly.
        AfterResponse after = AfterResponse::Drop;
        if (stream.Handshake()) {
            if (stream.Resumed()) {
                std::lock_guard lock(mutex_);
                ++resumedCount_;
            }
            std::string buffer;
            do {
                std::optional<Request> request = ReadRequest(stream, buffer);
                if (!request) {
                    // When ReadRequest yields no request, the connection ends through CloseCleanly
                    // rather than a drop.
                    after = AfterResponse::Close;
                    break;
                }
                {
                    std::lock_guard lock(mutex_);
                    // Recorded before the handler runs, so a test sees the request even when
                    // writing the response fails.
                    requests_.push_back(*request);
                }
                // HandlerFor copies the handler under the lock and the call runs outside it, so a
                // slow handler blocks neither other connections nor the test's calls.
                const Response response = HandlerFor(*request)(*request);
                {
                    // Orders what a test's handler wrote before the test's next look at the
                    // stand-in: ThreadSanitizer does not see the order that the socket gives.
                    std::lock_guard lock(mutex_);
                }
                after = WriteResponse(stream, *request, response,
                                      [this](long milliseconds) { return Pause(milliseconds); });
            } while (after == AfterResponse::KeepOpen);
        }
        if (after == AfterResponse::Close) {
            stream.CloseCleanly();
        }
    }
    std::lock_guard lock(mutex_);
    // Erased before close, under the same lock as Stop, so Stop never shuts down a descriptor
    // number that close has freed for reuse.
    openSockets_.erase(socket);
    close(socket);
    // Under the lock, so the acceptor has stored this thread before it is moved here.
    const auto self = connections_.find(socket);
    finished_.push_back(std::move(self->second));
    connections_.erase(self);
    changed_.notify_all();
}

Handler Server::HandlerFor(const Request& request) const {
    std::lock_guard lock(mutex_);
    // Exact match on the path without its query: /a?x=1 uses the handler for /a, while /a/ does
    // not.
    const auto found = handlers_.find(request.Path());
    if (found != handlers_.end()) {
        return found->second;
    }
    if (others_) {
        return others_;
    }
    return [](const Request&) { return Response::Status(404, "<html>not found</html>"); };
}

bool Server::Pause(long milliseconds) {
    std::unique_lock lock(mutex_);
    // wait_for with a predicate returns true when stopping_ became true, so Pause returns false
    // then and true after a full wait.
    return !changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return stopping_; });
}

void Server::Handle(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

void Server::Answer(const std::string& path, Response response) {
    Handle(path, [response = std::move(response)](const Request&) { return response; });
}

void Server::HandleOthers(Handler handler) {
    std::lock_guard lock(mutex_);
    others_ = std::move(handler);
}

std::string Server::HostPort() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string Server::Url(std::string_view target) const {
    return (options_.tls ? "https://" : "http://") + HostPort() + std::string(target);
}

std::vector<Request> Server::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void Server::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::size_t Server::Connections() const {
    std::lock_guard lock(mutex_);
    return connectionCount_;
}

std::size_t Server::ResumedSessions() const {
    std::lock_guard lock(mutex_);
    return resumedCount_;
}

// The socket is bound but never put to listen, so connection attempts to its port are refused.
ClosedPort::ClosedPort() : socket_(BoundLoopbackSocket(port_)) {}

ClosedPort::~ClosedPort() {
    close(socket_);
}

}  // namespace standin
