#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "platform/json/json_object.h"
#include "platform/text/charset.h"
#include "series.h"

namespace {

std::string Utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// A goods-page answer as the service sends it: UTF-8, 200 items with long Chinese titles,
// nine image addresses each (slashes escaped), about 1 MB.
std::string MakeGoodsAnswer() {
    const std::u8string_view phrases[] = {
        u8"2024新款女装春秋季",
        u8"韩版宽松显瘦",
        u8"纯棉长袖T恤",
        u8"高腰阔腿牛仔裤",
        u8"百搭休闲运动鞋",
        u8"真皮手提包",
        u8"支持一件代发",
        u8"实拍现货",
        u8"S-XXL码",
        u8"【厂家直销】",
        u8"颜色：黑色/白色/卡其色",
        u8"面料：95%棉 5%氨纶",
        u8"包邮！",
        u8"品质保证，假一赔十",
        u8"微信同款",
        u8"限时特价￥",
        u8"欢迎咨询下单",
    };
    std::string answer = Utf8(
        u8R"({"errcode":0,"errmsg":"","result":{"pagination":{"pageTimestamp":1700000000123,)"
        u8R"("isLoadMore":true},"items":[)");
    unsigned seed = 12345;
    for (int item = 0; item < 200; ++item) {
        if (item > 0) {
            answer += ',';
        }
        answer += R"({"goods_id":"g)" + std::to_string(900000 + item) + R"(","title":")";
        for (int word = 0; word < 225; ++word) {
            seed = seed * 1103515245 + 12345;
            answer += Utf8(phrases[(seed >> 16) % std::size(phrases)]);
            if (word % 17 == 16) {
                answer += ' ';
                answer += std::to_string(seed % 1000);
            }
            if (word == 100) {
                answer += Utf8(u8"🔥");
            }
        }
        answer += R"(","price":")" + std::to_string(50 + item % 300) + R"(.00","time":)" +
                  std::to_string(1700000000 + item * 37) + R"(,"imgsSrc":[)";
        for (int image = 0; image < 9; ++image) {
            if (image > 0) {
                answer += ',';
            }
            answer += R"("https:\/\/img.album-cdn.example\/upload\/2024\/03\/)" +
                      std::to_string(seed % 100000 + static_cast<unsigned>(image)) +
                      R"(\/i_0123456789abcdef_800x800.jpg")";
        }
        answer += R"(],"shop_name":")" + Utf8(u8"广州精品女装") + std::to_string(item % 7) +
                  R"(","shop_id":"A2024)" + std::to_string(item % 7) + R"("})";
    }
    answer += "]}}";
    return answer;
}

const std::string& GoodsAnswerUtf8() {
    static const std::string answer = MakeGoodsAnswer();
    return answer;
}

const std::string& GoodsAnswerGbk() {
    static const std::string answer = Utf8ToGbk(GoodsAnswerUtf8());
    return answer;
}

// Every read the goods list makes of one answer.
std::size_t ParseAndReadGoodsList(const std::string& gbkAnswer) {
    JsonObject json;
    json.Parse(gbkAnswer);
    std::size_t size = json.GetText("result.pagination.pageTimestamp").size();
    const int count = json.GetCount("result.items");
    for (int i = 0; i < count; ++i) {
        const std::string item = "result.items[" + std::to_string(i);
        size += json.GetText(item + "].title").size();
        size += json.GetText(item + "].price").size();
        size += json.GetText(item + "].time").size();
        size += json.GetSubObject(item + "].imgsSrc").ToText().size();
    }
    size += json.GetText("errmsg").size();
    return size;
}

// The anchor: RapidJSON's in-place parse of a fresh copy of the same GBK bytes, with its
// default flags. JsonObject::Parse copies the text too, so both sides do the copy.
bool BareInsituParse(const std::string& gbkAnswer) {
    std::string copy = gbkAnswer;
    rapidjson::Document document;
    document.ParseInsitu(copy.data());
    return !document.HasParseError();
}

void BM_RapidJsonParseInsitu(benchmark::State& state) {
    const std::string& answer = GoodsAnswerGbk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareInsituParse(answer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_RapidJsonParseInsitu)->Unit(benchmark::kMillisecond);

// The parse alone, to tell its share from the reads'.
void BM_JsonObjectParse(benchmark::State& state) {
    const std::string& answer = GoodsAnswerGbk();
    for (auto _ : state) {
        JsonObject json;
        benchmark::DoNotOptimize(json.Parse(answer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_JsonObjectParse)->Unit(benchmark::kMillisecond);

void BM_JsonObjectGoodsList(benchmark::State& state) {
    const std::string& answer = GoodsAnswerGbk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseAndReadGoodsList(answer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_JsonObjectGoodsList)->Unit(benchmark::kMillisecond);

void BM_Utf8ToGbkAnswer(benchmark::State& state) {
    const std::string& answer = GoodsAnswerUtf8();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf8ToGbk(answer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_Utf8ToGbkAnswer)->Unit(benchmark::kMillisecond);

// CPU time of this thread, in milliseconds. (<chrono> does not compile with the GBK execution
// character set: its "\u00b5s" suffix.)
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The goal's figure: JsonObject's parse and every read of the goods list against the bare
// in-place parse, both in one loop taking turns (which side goes first alternates), so
// that load and caches fall on both alike.
void BM_GoodsListRatio(benchmark::State& state) {
    const std::string& gbk = GoodsAnswerGbk();
    if (!BareInsituParse(gbk)) {
        state.SkipWithError("the anchor does not parse the answer");
        return;
    }
    std::vector<double> anchor;
    std::vector<double> reader;
    bool anchorFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool runAnchor = (side == 0) == anchorFirst;
            const double start = ThreadCpuMs();
            if (runAnchor) {
                benchmark::DoNotOptimize(BareInsituParse(gbk));
            } else {
                benchmark::DoNotOptimize(ParseAndReadGoodsList(gbk));
            }
            (runAnchor ? anchor : reader).push_back(ThreadCpuMs() - start);
        }
        anchorFirst = !anchorFirst;
    }
    const Spread a = SpreadOf(anchor);
    const Spread r = SpreadOf(reader);
    state.counters["answer_kb"] = static_cast<double>(gbk.size()) / 1024;
    state.counters["insitu_min_ms"] = a.min;
    state.counters["insitu_med_ms"] = a.median;
    state.counters["insitu_max_ms"] = a.max;
    state.counters["reader_min_ms"] = r.min;
    state.counters["reader_med_ms"] = r.median;
    state.counters["reader_max_ms"] = r.max;
    state.counters["ratio"] = r.median / a.median;
    state.counters["ratio_of_min"] = r.min / a.min;
}
BENCHMARK(BM_GoodsListRatio)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
