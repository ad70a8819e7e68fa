// Export-like downloads against curl(1): the same pictures from a local server, fetched one after
// another, one connection per file, each written to a file. Both sides run as child processes
// and are measured by the CPU time (user + system) the kernel accounts to them; the rounds
// alternate which side goes first.
//
//   bench_downloads [--rounds N] [--files N] [--scheme http|https|both]
//   bench_downloads --fetch LIST CA_FILE   (the tool's side, started by the bench itself)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/net/http_read_file.h"
#include "platform/net/tls_trust.h"
#include "series.h"
#include "support/standin_server.h"
#include "support/test_authority.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Where libcurl and curl(1) look for the system store on this system.
constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

struct Options {
    int rounds = 7;
    int files = 500;
    std::string scheme = "both";
};

// The tool's side: every address of the list downloaded as the export does, in order.
int Fetch(const std::string& list, const std::string& caFile) {
    extraCaFile = caFile;
    std::ifstream in(list);
    std::string url;
    std::string output;
    int failed = 0;
    while (std::getline(in, url) && std::getline(in, output)) {
        const FileDownload download = HttpDownloadFile(url);
        failed += download.Succeeded() ? 0 : 1;
        std::ofstream(output, std::ios::binary)
            .write(reinterpret_cast<const char*>(download.body.data()),
                   static_cast<std::streamsize>(download.body.size()));
    }
    return failed == 0 ? 0 : 1;
}

// CPU milliseconds of a child running argv; negative when it failed.
double RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::string Picture(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    bytes[0] = '\xFF';
    bytes[1] = '\xD8';
    for (std::size_t i = 2; i < size; ++i) {
        bytes[i] = static_cast<char>(random());
    }
    return bytes;
}

bool Measure(const Options& options, const standin::Server& server, bool tls, int files,
             const fs::path& work, const std::string& caFile, const std::string& bundle) {
    const fs::path out = work / "out";
    const fs::path list = work / "list.txt";
    const fs::path config = work / "curl.cfg";
    {
        std::ofstream listFile(list);
        std::ofstream configFile(config);
        for (int i = 0; i < files; ++i) {
            const std::string url = server.Url("/p/" + std::to_string(i) + ".jpg");
            const std::string file = (out / (std::to_string(i) + ".jpg")).string();
            listFile << url << "\n" << file << "\n";
            configFile << "url = \"" << url << "\"\noutput = \"" << file << "\"\n";
        }
    }
    const std::vector<std::string> tool = {fs::read_symlink("/proc/self/exe").string(), "--fetch",
                                           list.string(), caFile};
    // curl with the stand-in's CA alone (its cheapest trust), and with the system store plus
    // that CA, which is what the tool trusts.
    auto curl = [&](const std::string& trust) {
        return std::vector<std::string>{
            "/usr/bin/curl", "--http1.0", "--silent", "--show-error", "--noproxy", "*",
            "--cacert",      trust,       "--config", config.string()};
    };
    const std::vector<std::vector<std::string>> sides = {tool, curl(caFile), curl(bundle)};
    const char* names[] = {"tool", "curl (CA only)", "curl (system + CA)"};
    std::vector<std::vector<double>> cpuMs(sides.size());
    std::vector<std::vector<double>> ratios(sides.size());
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<double> thisRound(sides.size());
        for (std::size_t turn = 0; turn < sides.size(); ++turn) {
            // Each round starts with the next side, so no side always runs first.
            const std::size_t side = (turn + static_cast<std::size_t>(round)) % sides.size();
            fs::remove_all(out);
            fs::create_directories(out);
            thisRound[side] = RunChild(sides[side]);
            if (thisRound[side] < 0 || std::distance(fs::directory_iterator(out), {}) != files) {
                std::fprintf(stderr, "%s failed\n", names[side]);
                return false;
            }
        }
        for (std::size_t side = 0; side < sides.size(); ++side) {
            cpuMs[side].push_back(thisRound[side]);
            ratios[side].push_back(thisRound[0] / thisRound[side]);
        }
    }
    std::printf("%s, %d files, %d rounds, CPU ms (user + system) min / median / max\n",
                tls ? "HTTPS" : "HTTP", files, options.rounds);
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const Spread cpu = SpreadOf(cpuMs[side]);
        std::printf("  %-20s %8.1f %8.1f %8.1f", names[side], cpu.min, cpu.median, cpu.max);
        if (side > 0) {
            const Spread ratio = SpreadOf(ratios[side]);
            std::printf("   tool/this per round %.2f %.2f %.2f", ratio.min, ratio.median,
                        ratio.max);
        }
        std::printf("\n");
    }
    return true;
}

int Bench(const Options& options) {
    const fs::path work =
        fs::temp_directory_path() / ("bench-downloads-" + std::to_string(getpid()));
    fs::create_directories(work);
    // curl trusts the system store plus the stand-in's CA, as the tool does with its extra file.
    const std::string bundle = (work / "bundle.pem").string();
    {
        std::ofstream combined(bundle, std::ios::binary);
        combined << std::ifstream(kSystemBundle, std::ios::binary).rdbuf()
                 << standin::SharedAuthority().CaPem();
    }
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> size(50 * 1024, 200 * 1024);
    std::vector<std::string> pictures;
    for (int i = 0; i < options.files; ++i) {
        pictures.push_back(Picture(random, size(random)));
    }
    bool ok = true;
    for (const bool tls : {false, true}) {
        if ((tls && options.scheme == "http") || (!tls && options.scheme == "https")) {
            continue;
        }
        standin::Server server({.tls = tls, .lifetimeMs = 24L * 3600 * 1000});
        for (int i = 0; i < options.files; ++i) {
            server.Answer("/p/" + std::to_string(i) + ".jpg",
                          standin::Response::Ok(pictures[i], "image/jpeg"));
        }
        std::vector<int> counts = {options.files};
        if (tls && options.files > 50) {
            counts.push_back(50);
        }
        for (const int files : counts) {
            ok = ok && Measure(options, server, tls, files, work, standin::SharedCaFile(), bundle);
        }
    }
    fs::remove_all(work);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--fetch") == 0) {
        return Fetch(argv[2], argv[3]);
    }
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--rounds") {
            options.rounds = std::max(1, std::atoi(argv[i + 1]));
        } else if (name == "--files") {
            options.files = std::max(1, std::atoi(argv[i + 1]));
        } else if (name == "--scheme") {
            options.scheme = argv[i + 1];
        }
    }
    return Bench(options);
}
