/*
 * Checks that JsonPathMemo finds, for any path in any order, the very value that FindJsonPath
 * finds walking from the root. A per-thread count of member visits shows that reading many rows
 * which share a long prefix does not re-walk that prefix for each cell. Further tests check that
 * duplicate names read the first and write back all, that Parse and assignment forget the earlier
 * document, and that several threads can read one const JsonObject at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "json_test_support.h"
#include "platform/json/json_parse.h"
#include "platform/json/json_path.h"

namespace {

// Member visits of the reads a callback makes on this thread.
template <typename Reads>
std::uint64_t VisitsOf(Reads reads) {
    // The counter is per thread, so the difference counts only the member visits of this
    // callback's reads.
    const std::uint64_t before = JsonMemberVisitsOnThisThread();
    reads();
    return JsonMemberVisitsOnThisThread() - before;
}

constexpr int kWide = 10'000;
constexpr int kItems = 1'000;

// kWide members before "result" and before its list, kItems items of a few members each.
std::string WideAnswer(std::string_view list) {
    std::string padding;
    for (int i = 0; i < kWide; ++i) {
        padding += "\"m" + std::to_string(i) + "\":0,";
    }
    // The padding appears twice, before result and again inside it ahead of pagination and the
    // list, so both levels that the row paths pass through are wide.
    std::string answer = "{\"errmsg\":\"\"," + padding + "\"result\":{" + padding +
                         R"("pagination":{"pageTimestamp":1},")" + std::string(list) + "\":[";
    for (int i = 0; i < kItems; ++i) {
        answer += std::string(i > 0 ? "," : "") + R"({"goods_id":1,"title":"t","price":"1",)" +
                  R"("time":1,"imgsSrc":["u"],"shop_name":"s","shop_id":"A","new_goods":1,)" +
                  R"("total_goods":2})";
    }
    return answer + "]}}";
}

// The reads of the followed shops, the goods and the search pages visit the members above the
// rows once per page, not once per cell: a bound far below kItems * kWide.
TEST(JsonPathMemo, ReadingEveryRowOfAWideAnswerVisitsItsMembersAboutOnce) {
    // About four passes over the kWide padding plus up to 50 visits per row. Walking the 2 * kWide
    // padding members from the root for every one of 1,000 rows would cost at least 1,000 * 20,000
    // = 20,000,000 visits against this bound of 90,000.
    const std::uint64_t bound = 4 * kWide + 50 * kItems;
    const JsonObject goods = ParsedJson(WideAnswer("items"));
    const std::uint64_t goodsVisits = VisitsOf([&goods] {
        EXPECT_EQ(goods.GetText("result.pagination.pageTimestamp"), "1");
        // ASSERT inside the lambda returns only from the lambda, so a wrong count ends these reads
        // while the visit check below still runs.
        ASSERT_EQ(goods.GetCount("result.items"), kItems);
        for (int i = 0; i < kItems; ++i) {
            const std::string prefix = "result.items[" + std::to_string(i);
            // Several paths per row share the prefix result.items[i, which is the case that must
            // not walk result's padding again for each cell.
            EXPECT_EQ(goods.GetText(prefix + "].title") + goods.GetText(prefix + "].price") +
                          goods.GetText(prefix + "].time") +
                          goods.GetSubObject(prefix + "].imgsSrc").ToText(),
                      "t11[\"u\"]");
            // The search page's cells.
            EXPECT_EQ(goods.GetText(prefix + "]['shop_name']"), "s");
            EXPECT_EQ(goods.GetCount(prefix + "].imgsSrc"), 1);
        }
        // Read last, after the rows, so a path outside the prefix the rows share must still be
        // found.
        EXPECT_EQ(goods.GetText("errmsg"), "");
    });
    EXPECT_LT(goodsVisits, bound);

    // The same check with quoted names in brackets, as the followed-shops reader writes its paths.
    const JsonObject shops = ParsedJson(WideAnswer("shop_list"));
    const std::uint64_t shopsVisits = VisitsOf([&shops] {
        ASSERT_EQ(shops.GetCount("result['shop_list']"), kItems);
        for (int i = 0; i < kItems; ++i) {
            const std::string prefix = "result['shop_list'][" + std::to_string(i);
            EXPECT_EQ(shops.GetText(prefix + "]['shop_name']") +
                          shops.GetSubObject(prefix + "]['new_goods']").ToText() +
                          shops.GetSubObject(prefix + "]['total_goods']").ToText() +
                          shops.GetText(prefix + "]['shop_id']"),
                      "s12A");
        }
    });
    EXPECT_LT(shopsVisits, bound);
}

// Every path, read in any order, names what FindJsonPath finds from the root: paths that
// share bytes but not segments ("a" and "ab", "a.b" and "['a.b']", a name whose last byte
// pairs with a following "[" as GBK's "╗" = A8 5B does) included.
TEST(JsonPathMemo, AnyOrderOfPathsFindsWhatTheRootWalkFinds) {
    // The root holds two members named a, members named a.b and ab, names containing brackets, and
    // an empty name inside an empty name, so paths that share bytes can still name different
    // members.
    const auto root = ParseGbkJson(
        R"({"a":{"b":[{"c":1},{"c":2,"a.b":3}],"a":[4,5]},"ab":{"b":6},"a.b":7,"╗0]":8,)"
        R"("a":{"b":"second a"},"x╗0]":9,"":{"":10}})");
    ASSERT_NE(root, nullptr);
    // Random paths are joined from these pieces, so many are malformed or name nothing; the memo
    // must then give the same null as the root walk.
    const std::string_view pieces[] = {"a",   "ab",   "b",       "c",     ".",    "[0]",
                                       "[1]", "[01]", "['a.b']", "['a']", "['']", "╗",
                                       "x",   "[",    "]",       "'",     "0]",   "\xA8"};
    JsonPathMemo memo;
    // The fixed order alternates paths that share bytes but differ in segments, and repeats some
    // of them, so a stale remembered step would yield a different pointer.
    const std::string_view sequence[] = {
        "x\xA8",     "x╗0]",     "x\xA8",     "x\xA8[0]",      "a",        "ab",
        "a",         "a.b",      "['a.b']",   "a.b[1]['a.b']", "a.b[1].c", "a.b[01].c",
        "a.b[1]",    "a.a[1]",   "a['a'][1]", "a.a",           "ab.b",     "a.b[0].c",
        "a.b[0].c.", "a.b[0].c", "['']['']",  "[''].",         "['']['']",
    };
    for (const std::string_view path : sequence) {
        // Comparing pointers checks that the memo found the very same value, not merely an equal
        // one.
        ASSERT_EQ(memo.Find(*root, path), FindJsonPath(*root, path)) << path;
    }
    // With ╗ as A8 5B the two spellings are the same bytes, so they must find the same member, and
    // that member must exist.
    EXPECT_EQ(FindJsonPath(*root, "x\xA8[0]"), FindJsonPath(*root, "x╗0]"));
    EXPECT_NE(FindJsonPath(*root, "x╗0]"), nullptr);
    std::mt19937 random(18);
    for (int round = 0; round < 20'000; ++round) {
        std::string path;
        // Zero to five pieces per path, so the empty path, which names the root, is among those
        // tried.
        for (unsigned n = random() % 6; n > 0; --n) {
            path += pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(memo.Find(*root, path), FindJsonPath(*root, path)) << path;
    }
}

TEST(JsonPathMemo, DuplicateNamesReadTheFirstAndAllAreWrittenBack) {
    const JsonObject json = ParsedJson(R"({"r":{"x":1},"r":{"x":2,"y":3},"k":"a","k":"b"})");
    EXPECT_EQ(json.GetText("r.x"), "1");
    // y exists only in the second r, so an empty read shows that lookup stops at the first r.
    EXPECT_EQ(json.GetText("r.y"), "");
    EXPECT_EQ(json.GetText("['r'].x"), "1");
    EXPECT_EQ(json.GetText("k"), "a");
    // Read again after other paths, so remembered steps must not have moved to the second r.
    EXPECT_EQ(json.GetText("r.x"), "1");
    // Writing keeps both duplicates in their order.
    EXPECT_EQ(json.ToText(), R"({"r":{"x":1},"r":{"x":2,"y":3},"k":"a","k":"b"})");
}

TEST(JsonPathMemo, ParseAndAssignmentForgetTheDocumentBefore) {
    JsonObject json = ParsedJson(R"({"a":{"b":1}})");
    EXPECT_EQ(json.GetText("a.b"), "1");
    // The same object parses a new document; a.b must not come from what was found in the old one.
    json.Parse(R"({"a":{"b":2}})");
    EXPECT_EQ(json.GetText("a.b"), "2");
    json = ParsedJson(R"({"a":{"b":3}})");
    EXPECT_EQ(json.GetText("a.b"), "3");
    // The copy still reads 3 after json parses a fourth document, so a copy keeps its own document
    // and does not follow what json's later reads find.
    const JsonObject copy = json;
    json.Parse(R"({"a":{"b":4}})");
    EXPECT_EQ(copy.GetText("a.b"), "3");
    EXPECT_EQ(json.GetText("a.b"), "4");
}

// A const reader read by several threads at once gives each its own answers.
TEST(JsonPathMemo, ConstReaderReadFromSeveralThreads) {
    // Each of the 100 items has t equal to its own index as text, so any misdirected read shows as
    // a mismatch.
    std::string answer = R"({"items":[)";
    for (int i = 0; i < 100; ++i) {
        answer += std::string(i > 0 ? "," : "") + R"({"t":")" + std::to_string(i) + "\"}";
    }
    const JsonObject json = ParsedJson(answer + "]}");
    std::vector<std::thread> threads;
    // One counter per thread, each written only by its own thread, and read only after every join.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&json, &wrong, t] {
            for (int round = 0; round < 50; ++round) {
                for (int i = 0; i < 100; ++i) {
                    // Each thread steps through the items with its own stride and offset, so
                    // concurrent reads ask for different paths at the same moment.
                    const int item = (i * (t + 1) + round) % 100;
                    if (json.GetText("items[" + std::to_string(item) + "].t") !=
                        std::to_string(item)) {
                        ++wrong[t];
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
