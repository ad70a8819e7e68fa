// 1000 followed shops from the stand-in service: the loader filling the home page's shop list,
// from the first answer until it has written its status line, against an anchor that does the
// same requests and the same reading of every answer on a worker without a list. The two run
// alternately in each iteration; the manual time is the loader's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "album/album_requests.h"
#include "album/followed_shops.h"
#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "globals/globals.h"
#include "platform/json/json_object.h"
#include "platform/net/tls_trust.h"
#include "platform/text/text_search.h"
#include "platform/text/url_codec.h"
#include "platform/ui/threads.h"
#include "platform/ui/toolkit.h"
#include "shell/main_view.h"
#include "support/album_standin.h"
#include "support/standin_server.h"
#include "support/toolkit_test_env.h"

namespace {

constexpr int kShops = 1000;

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

private:
    Setting() : server_(standin::ServerOptions{.lifetimeMs = 3'600'000}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelvane-bench-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            abort();
        }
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

    standin::Server server_;
    std::atomic<double> firstAnswer_{0};
};

// The loader's requests and reading of every answer, without the list.
void ReadAllShopPages() {
    for (int page = 1;; ++page) {
        JsonObject answer;
        answer.Parse(UrlDecode(FollowedShopsRequest(page), true));
        const std::int32_t count = answer.GetCount("result['shop_list']");
        std::size_t bytes = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string prefix = "result['shop_list'][" + std::to_string(i);
            bytes += ReplaceSubText(answer.GetText(prefix + "]['shop_name']"), "??", "").size() +
                     answer.GetText(prefix + "]['shop_id']").size() +
                     answer.GetSubObject(prefix + "]['new_goods']").ToText().size() +
                     answer.GetSubObject(prefix + "]['total_goods']").ToText().size();
        }
        benchmark::DoNotOptimize(bytes);
        if (count < 32) {
            return;
        }
    }
}

void BM_FollowedShops1000(benchmark::State& state) {
    Setting& setting = Setting::Get();
    double anchorTotal = 0;
    double loaderTotal = 0;
    for (auto _ : state) {
        const double anchor = setting.Time(ReadAllShopPages);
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
