// The stand-in services with a small data set, for walking the tool by hand:
//   standin_demo --ca-file PATH [--port N]
// writes the PEM of its certificate authority to PATH, listens on 127.0.0.1 (port N, or a free
// one), prints "listening on 127.0.0.1:PORT" and serves until SIGINT or SIGTERM.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/demo_catalogue.h"
#include "support/standin_server.h"
#include "support/test_authority.h"

namespace {

int Usage() {
    std::fputs("usage: standin_demo --ca-file PATH [--port N]\n", stderr);
    return 2;
}

bool WriteCaFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << standin::SharedAuthority().CaPem();
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    std::string caFile;
    long port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--ca-file" && i + 1 < argc) {
            caFile = argv[++i];
        } else if (option == "--port" && i + 1 < argc) {
            port = std::strtol(argv[++i], nullptr, 10);
        } else {
            return Usage();
        }
    }
    if (caFile.empty() || port < 0 || port > 65535) {
        return Usage();
    }

    // The server's threads inherit the mask, so the signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        if (!WriteCaFile(caFile)) {
            std::fprintf(stderr, "standin_demo: cannot write %s\n", caFile.c_str());
            return 1;
        }
        standin::Server server({.tls = true,
                                .identity = standin::LoopbackIdentity(),
                                .lifetimeMs = 24L * 60 * 60 * 1000,
                                .port = static_cast<std::uint16_t>(port)});
        demo::ServeCatalogue(server);
        std::printf("listening on %s\n", server.HostPort().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "standin_demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
