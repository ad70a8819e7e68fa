#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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

// The 30,000-item answers: short items (an identifier, a title of six words, a price, a time,
// two image addresses, the shop), 7.4 MiB in GBK. The wide one holds 300,000 more members
// before "result" ("m0":0 to "m299999":9), 10.7 MiB; the plain one holds none. Reads that walk
// every path from the root scan those members for every cell.
constexpr int kManyItems = 30'000;
constexpr int kWideMembers = 300'000;
// Rounds of the ratios on them (each round is one run of either side).
constexpr int kManyItemsRounds = 60;

std::string MakeManyItemsAnswer(int extraMembers) {
    const std::u8string_view words[] = {u8"新款", u8"女装", u8"纯棉",   u8"长袖",
                                        u8"T恤",  u8"实拍", u8"现货",   u8"包邮",
                                        u8"百搭", u8"韩版", u8"S-XXL码"};
    std::string answer = R"({"errcode":0,"errmsg":"",)";
    for (int member = 0; member < extraMembers; ++member) {
        answer += "\"m" + std::to_string(member) + "\":" + std::to_string(member % 10) + ',';
    }
    answer += R"("result":{"pagination":{"pageTimestamp":1700000000123,"isLoadMore":true},)"
              R"("items":[)";
    unsigned seed = 54321;
    for (int item = 0; item < kManyItems; ++item) {
        if (item > 0) {
            answer += ',';
        }
        answer += R"({"goods_id":"g)" + std::to_string(900000 + item) + R"(","title":")";
        for (int word = 0; word < 6; ++word) {
            seed = seed * 1103515245 + 12345;
            answer += Utf8(words[(seed >> 16) % std::size(words)]);
        }
        answer += R"(","price":")" + std::to_string(50 + item % 300) + R"(.00","time":)" +
                  std::to_string(1700000000 + item * 37) + R"(,"imgsSrc":[)";
        for (int image = 0; image < 2; ++image) {
            answer += std::string(image > 0 ? "," : "") +
                      R"("https:\/\/img.album-cdn.example\/upload\/)" +
                      std::to_string(seed % 100000 + static_cast<unsigned>(image)) + R"(.jpg")";
        }
        answer += R"(],"shop_name":")" + Utf8(u8"广州精品女装") + std::to_string(item % 7) +
                  R"(","shop_id":"A2024)" + std::to_string(item % 7) + R"("})";
    }
    answer += "]}}";
    return answer;
}

const std::string& PlainAnswerGbk() {
    static const std::string answer = Utf8ToGbk(MakeManyItemsAnswer(0));
    return answer;
}

const std::string& WideAnswerGbk() {
    static const std::string answer = Utf8ToGbk(MakeManyItemsAnswer(kWideMembers));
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

using RapidValue = rapidjson::Value;

std::string_view NameOf(const RapidValue::Member& member) {
    return {member.name.GetString(), member.name.GetStringLength()};
}

// A string's bytes or an unsigned integer's digits: all the answers hold in the cells read.
std::size_t TextSize(const RapidValue* value) {
    if (value == nullptr) {
        return 0;
    }
    if (value->IsString()) {
        return std::string(value->GetString(), value->GetStringLength()).size();
    }
    if (value->IsUint64()) {
        char digits[24];
        return static_cast<std::size_t>(
            std::to_chars(digits, digits + sizeof digits, value->GetUint64()).ptr - digits);
    }
    return 0;
}

// The first member of each of the names, in one pass over the object's members.
template <std::size_t N>
void FirstMembers(const RapidValue& object, const std::string_view (&names)[N],
                  const RapidValue* (&found)[N]) {
    std::fill(std::begin(found), std::end(found), nullptr);
    if (!object.IsObject()) {
        return;
    }
    for (const auto& member : object.GetObject()) {
        for (std::size_t i = 0; i < N; ++i) {
            if (found[i] == nullptr && NameOf(member) == names[i]) {
                found[i] = &member.value;
            }
        }
    }
}

// The anchor of the 30,000-item answers, built from RapidJSON alone: its in-place parse of a
// fresh copy of the same bytes, then one linear walk of that document taking the cells the
// goods list reads (the first member of a name, as the reader takes it): the cursor, each
// item's title, price and time as text and its image list written as JSON, "errmsg".
// Gives the bytes of those texts, which equal ParseAndReadGoodsList's on these answers.
std::size_t InsituParseAndWalk(const std::string& gbkAnswer) {
    std::string copy = gbkAnswer;
    rapidjson::Document document;
    document.ParseInsitu(copy.data());
    if (document.HasParseError()) {
        return 0;
    }
    const RapidValue* top[2];
    FirstMembers(document, {"result", "errmsg"}, top);
    std::size_t size = TextSize(top[1]);
    if (top[0] == nullptr) {
        return size;
    }
    const RapidValue* result[2];
    FirstMembers(*top[0], {"pagination", "items"}, result);
    if (result[0] != nullptr) {
        const RapidValue* cursor[1];
        FirstMembers(*result[0], {"pageTimestamp"}, cursor);
        size += TextSize(cursor[0]);
    }
    if (result[1] == nullptr || !result[1]->IsArray()) {
        return size;
    }
    rapidjson::StringBuffer buffer;
    for (const RapidValue& item : result[1]->GetArray()) {
        const RapidValue* cells[4];
        FirstMembers(item, {"title", "price", "time", "imgsSrc"}, cells);
        size += TextSize(cells[0]) + TextSize(cells[1]) + TextSize(cells[2]);
        if (cells[3] != nullptr) {
            buffer.Clear();
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            cells[3]->Accept(writer);
            size += std::string(buffer.GetString(), buffer.GetSize()).size();
        }
    }
    return size;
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

// Times reader and anchor on the answer in one loop taking turns (which side goes first
// alternates), so that load and caches fall on both alike; CPU time of this thread.
template <typename Reader, typename Anchor>
void TakeTurns(benchmark::State& state, const std::string& gbk, Reader reader, Anchor anchor) {
    std::vector<double> anchorMs;
    std::vector<double> readerMs;
    bool anchorFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool runAnchor = (side == 0) == anchorFirst;
            const double start = ThreadCpuMs();
            if (runAnchor) {
                benchmark::DoNotOptimize(anchor(gbk));
            } else {
                benchmark::DoNotOptimize(reader(gbk));
            }
            (runAnchor ? anchorMs : readerMs).push_back(ThreadCpuMs() - start);
        }
        anchorFirst = !anchorFirst;
    }
    const Spread a = SpreadOf(anchorMs);
    const Spread r = SpreadOf(readerMs);
    state.counters["answer_kb"] = static_cast<double>(gbk.size()) / 1024;
    state.counters["anchor_min_ms"] = a.min;
    state.counters["anchor_med_ms"] = a.median;
    state.counters["anchor_max_ms"] = a.max;
    state.counters["reader_min_ms"] = r.min;
    state.counters["reader_med_ms"] = r.median;
    state.counters["reader_max_ms"] = r.max;
    state.counters["ratio"] = r.median / a.median;
    state.counters["ratio_of_min"] = r.min / a.min;
}

// The 200-item page's figure: JsonObject's parse and every read of the goods list against the
// bare in-place parse.
void BM_GoodsListRatio(benchmark::State& state) {
    const std::string& gbk = GoodsAnswerGbk();
    if (!BareInsituParse(gbk)) {
        state.SkipWithError("the anchor does not parse the answer");
        return;
    }
    TakeTurns(state, gbk, ParseAndReadGoodsList, BareInsituParse);
}
BENCHMARK(BM_GoodsListRatio)->Iterations(500)->Unit(benchmark::kMillisecond);

// The 30,000-item answers: the same reads against the in-place parse and its linear walk.
void ManyItemsRatio(benchmark::State& state, const std::string& gbk) {
    if (InsituParseAndWalk(gbk) == 0 || InsituParseAndWalk(gbk) != ParseAndReadGoodsList(gbk)) {
        state.SkipWithError("the anchor does not read the same cells of the answer");
        return;
    }
    TakeTurns(state, gbk, ParseAndReadGoodsList, InsituParseAndWalk);
}

void BM_PlainAnswerRatio(benchmark::State& state) {
    ManyItemsRatio(state, PlainAnswerGbk());
}
BENCHMARK(BM_PlainAnswerRatio)->Iterations(kManyItemsRounds)->Unit(benchmark::kMillisecond);

void BM_WideAnswerRatio(benchmark::State& state) {
    ManyItemsRatio(state, WideAnswerGbk());
}
BENCHMARK(BM_WideAnswerRatio)->Iterations(kManyItemsRounds)->Unit(benchmark::kMillisecond);

}  // namespace
