#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_value.h"

// The value a path names below root, or null when it is missing or the path is malformed.
// Grammar: the empty path is root; otherwise segments, each ".name" (the first without the
// dot), "['name']" or "[digits]". A bare name runs to the next "." or "["; quoted names may
// hold anything but "'". Names are GBK: a trail byte "[" inside a character does not end one.
// An object member is found by name, the first of that name in the object's order.
const JsonValue* FindJsonPath(const JsonValue& root, std::string_view path);

// FindJsonPath for one reader, remembering what each segment of the last path it resolved led
// to. A path that begins with the same segments (the same bytes through the one behind a
// segment, or through its end where the path ends) takes those values and resolves only the
// rest: "result.items[7].price" after "result.items[7].title" looks up "price" in item 7
// alone, so reading a page's rows visits the members above them once, not once per cell. The
// results are FindJsonPath's.
//
// Tied to one document: Forget() when the root changes. A copy starts empty. Find may be
// called from several threads at once: a call that finds the memo in use by another resolves
// from the root without it.
class JsonPathMemo {
public:
    JsonPathMemo() = default;
    JsonPathMemo(const JsonPathMemo&) noexcept {}
    JsonPathMemo& operator=(const JsonPathMemo&) noexcept {
        Forget();
        return *this;
    }

    const JsonValue* Find(const JsonValue& root, std::string_view path);
    void Forget() noexcept;

private:
    struct Step {
        std::size_t end;         // where its segment ends in path_
        const JsonValue* value;  // what the path up to there names; null for missing
    };

    const JsonValue* FindRemembering(const JsonValue& root, std::string_view path);

    std::atomic<bool> inUse_{false};
    std::string path_;  // the bytes of the remembered segments
    std::vector<Step> steps_;
};

// Object members compared by name lookups on this thread so far: a seam for tests that check
// the number of members a sequence of reads visits.
std::uint64_t JsonMemberVisitsOnThisThread();
