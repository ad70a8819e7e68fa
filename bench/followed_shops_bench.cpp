// 1000 followed shops from the stand-in service: the loader filling the home page's shop list,
// from the first answer until it has written its status line, against an outside client, curl(1),
// fetching the same 32 pages with the same header lines and one connection each, from the first
// answer until it has ended. The stand-in writes an answer's head and body apart and keeps an
// HTTP/1.1 connection unless the request says "Connection: close", as many servers do: a client
// that closes without saying so waits for every body. The two run alternately in each
// iteration; the manual time is the loader's.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "album/followed_shops.h"
#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "globals/globals.h"
#include "platform/net/request_header_block.h"
#include "platform/net/tls_trust.h"
#include "platform/text/timestamp.h"
#include "platform/ui/threads.h"
#include "platform/ui/toolkit.h"
#include "shell/main_view.h"
#include "support/album_standin.h"
#include "support/standin_server.h"
#include "support/toolkit_test_env.h"

extern char** environ;

namespace {

constexpr int kShops = 1000;
constexpr int kPages = (kShops + 31) / 32;

double NowSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The main view, shown, in a temporary home, and the stand-in serving 1000 shops in pages of 32.
class Setting {
public:
    static Setting& Get() {
        static Setting setting;
        return setting;
    }

    // Runs the job on a worker while the UI thread keeps its events going; returns the seconds
    // from the stand-in's first answer to the job's end.
    double Time(const Routine& job) {
        firstAnswer_.store(0);
        auto end = std::make_shared<std::atomic<double>>(0);
        StartThread([job, end] {
            job();
            end->store(NowSeconds());
        });
        while (end->load() == 0) {
            Delay(1);
        }
        return end->load() - firstAnswer_.load();
    }

    // The temporary home, which also takes curl's files.
    const std::filesystem::path& Folder() const { return folder_; }

private:
    Setting() : server_(standin::ServerOptions{.lifetimeMs = 3'600'000}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelvane-bench-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            abort();
        }
        folder_ = pattern;
        setenv("HOME", pattern.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
        if (!StartHeadlessToolkit()) {
            abort();
        }
        std::vector<std::string> items;
        for (int i = 1; i <= kShops; ++i) {
            const std::string n = std::to_string(i);
            // "商户" and a number, as the service writes it (UTF-8).
            items.push_back(standin::ShopItem("\xE5\x95\x86\xE6\x88\xB7" + n, "A2019" + n,
                                              std::to_string(i % 7), std::to_string(100 + i)));
        }
        standin::Handler pages = standin::ShopPages(std::move(items));
        server_.Handle(standin::kShopListPath, [this, pages](const standin::Request& request) {
            if (standin::QueryValue(request.target, "page_index") == "1") {
                firstAnswer_.store(NowSeconds());
            }
            return pages(request);
        });
        extraCaFile = standin::SharedCaFile();
        albumServiceHost = server_.HostPort();
        sessionCookie = "token=t1; uid=7";
        ConstructGlobals();
        mainWindowHandle = CreateTopWindow(0, "Pelvane", {}, {}, 1200, 700, false);
        InitToolkit(0, true, {}, "", "", "微软雅黑", 13, 0, 5);
        mainWindow->BindHost(0, mainWindowHandle, {}, 0xFFFFFFFF);
        mainWindow->SetClientInsets(10, 9, -10, -11);
        BuildMainWindow();
        // Shown, as in the tool: every change of the list is drawn.
        mainWindow->Show();
    }

    std::filesystem::path folder_;
    standin::Server server_;
    std::atomic<double> firstAnswer_{0};
};

// curl(1) fetching the loader's pages one after another, each on a connection of its own that
// the request says it will close, with the loader's header lines; the answers are written to
// files in the folder and not read. False when curl failed.
bool FetchPagesWithCurl(const std::filesystem::path& folder) {
    const std::string config = (folder / "curl-pages.cfg").string();
    {
        std::ofstream out(config);
        out << "header = \"Connection: close\"\n";
        for (const std::string& line : RequestHeaderLines(HttpMethod::Get, sessionCookie, "")) {
            out << "header = \"" << line << "\"\n";
        }
        for (int page = 1; page <= kPages; ++page) {
            out << "url = \"https://" << albumServiceHost << standin::kShopListPath
                << "?act=attention&search_value=&page_index=" << page
                << "&tag_id=&_=" << UnixTimestamp() << "\"\noutput = \""
                << (folder / "page-").string() << page << "\"\n";
        }
    }
    const std::string caFile = extraCaFile;
    std::vector<std::string> args = {"curl",     "--disable",    "--silent",  "--show-error",
                                     "--fail",   "--fail-early", "--noproxy", "*",
                                     "--cacert", caFile,         "--config",  config};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    return posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0 &&
           waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_FollowedShops1000(benchmark::State& state) {
    Setting& setting = Setting::Get();
    double anchorTotal = 0;
    double loaderTotal = 0;
    for (auto _ : state) {
        bool fetched = false;
        const double anchor = setting.Time([&] { fetched = FetchPagesWithCurl(setting.Folder()); });
        if (!fetched) {
            state.SkipWithError("curl did not fetch every page");
            break;
        }
        const double loader = setting.Time(LoadFollowedShops);
        if (followedShopsList().ItemCount() != kShops) {
            state.SkipWithError("the loader did not list every shop");
            break;
        }
        RunOnUiThread([] { followedShopsList().DeleteAllItems(); });
        state.SetIterationTime(loader);
        anchorTotal += anchor;
        loaderTotal += loader;
    }
    state.counters["anchor_ms"] = anchorTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = loaderTotal / anchorTotal;
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_FollowedShops1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);

}  // namespace
