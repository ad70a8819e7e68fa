// Utf8ToGbk against one bare bulk iconv call over the same text, in the same run. The ratio
// counter is bulk iconv time / Utf8ToGbk time: 1.0 or more means Utf8ToGbk is at least as fast.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <time.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/charset.h"

namespace {

constexpr std::size_t kTextSize = 1 << 20;

std::string Utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

// Goods titles as the service sends them: Chinese, ASCII, full-width punctuation, all in GBK.
std::string MixedText(std::string_view sprinkle = {}) {
    const std::string samples[] = {
        Utf8(u8"2024夏季新款女鞋 小白鞋 size 36-40，包邮 "),
        Utf8(u8"【现货】Nike Air Max 90 运动休闲跑步鞋 男女同款 ￥399.00\n"),
        Utf8(u8"正品保证 七天无理由退换 品质优良 欢迎选购：微信 abc_123 "),
        Utf8(u8"{\"title\":\"新款连衣裙\",\"price\":\"128\",\"time\":\"2024-05-01\"} "),
    };
    std::string text;
    for (std::size_t i = 0; text.size() < kTextSize; ++i) {
        text += samples[i % 4];
        if (!sprinkle.empty() && i % 16 == 15) {
            text += sprinkle;
        }
    }
    return text;
}

// The baseline: one iconv call into a buffer of the input's size, the handle opened once.
class BulkIconv {
public:
    BulkIconv() : handle_(iconv_open("GBK", "UTF-8")) {}
    ~BulkIconv() { iconv_close(handle_); }
    BulkIconv(const BulkIconv&) = delete;
    BulkIconv& operator=(const BulkIconv&) = delete;

    std::string operator()(const std::string& utf8) {
        std::string out(utf8.size(), '\0');
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t handle_;
};

double Seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The goal's case: every character of the sample is in GBK, so both give the whole text.
void CheckSameResult(benchmark::State& state, const std::string& text) {
    BulkIconv bulk;
    const std::string gbk = bulk(text);
    if (gbk.find('?') != std::string::npos || gbk != Utf8ToGbk(text)) {
        state.SkipWithError("the sample text is not all in GBK");
    }
}

void BM_Utf8ToGbk(benchmark::State& state) {
    const std::string text = MixedText();
    CheckSameResult(state, text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf8ToGbk(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToGbk);

void BM_BulkIconv(benchmark::State& state) {
    const std::string text = MixedText();
    BulkIconv bulk;
    CheckSameResult(state, text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bulk(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BulkIconv);

// Both conversions alternate within each iteration, so drifts of the machine hit both alike.
void BM_Ratio(benchmark::State& state) {
    const std::string text = MixedText();
    BulkIconv bulk;
    CheckSameResult(state, text);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const double start = Seconds();
        benchmark::DoNotOptimize(Utf8ToGbk(text));
        const double middle = Seconds();
        benchmark::DoNotOptimize(bulk(text));
        const double end = Seconds();
        ours += middle - start;
        theirs += end - middle;
    }
    state.counters["ratio"] = theirs / ours;
    state.counters["Utf8ToGbk_MBps"] =
        static_cast<double>(state.iterations()) * kTextSize / ours / 1e6;
    state.counters["iconv_MBps"] =
        static_cast<double>(state.iterations()) * kTextSize / theirs / 1e6;
}
BENCHMARK(BM_Ratio)->MinTime(2.0);

// Not the goal's case: an emoji every 16 samples, which iconv alone cannot convert at all.
void BM_Utf8ToGbkWithEmoji(benchmark::State& state) {
    const std::string text = MixedText(Utf8(u8"😀"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf8ToGbk(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToGbkWithEmoji);

}  // namespace
