#include "platform/json/json_path.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"

namespace {

thread_local std::uint64_t memberVisits = 0;

const JsonValue* FindMember(const JsonValue* value, std::string_view name) {
    if (!value->IsObject()) {
        return nullptr;
    }
    const auto begin = value->MemberBegin();
    const auto end = value->MemberEnd();
    for (auto member = begin; member != end; ++member) {
        if (member->name.GetStringLength() == name.size() &&
            std::memcmp(member->name.GetString(), name.data(), name.size()) == 0) {
            memberVisits += static_cast<std::uint64_t>(member - begin) + 1;
            return &member->value;
        }
    }
    memberVisits += value->MemberCount();
    return nullptr;
}

const JsonValue* FindElement(const JsonValue* value, std::string_view digits) {
    if (!value->IsArray() || digits.empty()) {
        return nullptr;
    }
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc{} || end != digits.data() + digits.size() || index >= value->Size()) {
        return nullptr;
    }
    return &(*value)[static_cast<rapidjson::SizeType>(index)];
}

std::size_t BareNameEnd(std::string_view path, std::size_t pos) {
    while (pos < path.size() && path[pos] != '.' && path[pos] != '[') {
        const auto c = static_cast<unsigned char>(path[pos]);
        const bool pair = c >= 0x81 && c <= 0xFE && pos + 1 < path.size() &&
                          GbkJsonEncoding::IsTrail(static_cast<unsigned char>(path[pos + 1]));
        pos += pair ? 2 : 1;
    }
    return pos;
}

// One segment of a path: a member name or an array index, and the end of its bytes. What it
// names depends only on the path's bytes from its start to its end.
struct Segment {
    bool index;
    std::string_view text;  // the name, or the digits of the index
    std::size_t end;
};

// The segment that starts at pos (< path.size()); false when the path is malformed there.
bool ReadSegment(std::string_view path, std::size_t pos, Segment& segment) {
    if (path[pos] == '[') {
        if (path.substr(pos, 2) == "['") {
            const std::size_t close = path.find("']", pos + 2);
            if (close == std::string_view::npos) {
                return false;
            }
            const std::string_view name = path.substr(pos + 2, close - pos - 2);
            if (name.find('\'') != std::string_view::npos) {
                return false;
            }
            segment = {false, name, close + 2};
            return true;
        }
        const std::size_t close = path.find(']', pos + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        segment = {true, path.substr(pos + 1, close - pos - 1), close + 1};
        return true;
    }
    if (pos > 0 && path[pos++] != '.') {
        return false;
    }
    const std::size_t end = BareNameEnd(path, pos);
    if (end == pos) {
        return false;
    }
    segment = {false, path.substr(pos, end - pos), end};
    return true;
}

// How many bytes a and b share from their start; eight at a time.
std::size_t CommonPrefixSize(std::string_view a, std::string_view b) {
    const std::size_t size = std::min(a.size(), b.size());
    std::size_t pos = 0;
    for (; pos + 8 <= size; pos += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + pos, 8);
        std::memcpy(&y, b.data() + pos, 8);
        if (x != y) {
            break;
        }
    }
    while (pos < size && a[pos] == b[pos]) {
        ++pos;
    }
    return pos;
}

const JsonValue* Resolve(const JsonValue* value, const Segment& segment) {
    return segment.index ? FindElement(value, segment.text) : FindMember(value, segment.text);
}

}  // namespace

const JsonValue* FindJsonPath(const JsonValue& root, std::string_view path) {
    const JsonValue* value = &root;
    Segment segment{};
    for (std::size_t pos = 0; value != nullptr && pos < path.size(); pos = segment.end) {
        if (!ReadSegment(path, pos, segment)) {
            return nullptr;
        }
        value = Resolve(value, segment);
    }
    return value;
}

const JsonValue* JsonPathMemo::Find(const JsonValue& root, std::string_view path) {
    if (inUse_.exchange(true, std::memory_order_acquire)) {
        return FindJsonPath(root, path);
    }
    struct Release {
        std::atomic<bool>& inUse;
        ~Release() { inUse.store(false, std::memory_order_release); }
    } release{inUse_};
    return FindRemembering(root, path);
}

void JsonPathMemo::Forget() noexcept {
    path_.clear();
    steps_.clear();
}

// Walks the path as FindJsonPath does, from the last remembered step whose segment it shares
// on. A segment is shared when the path holds the same bytes as the remembered one up to and
// including the byte behind the segment's end, or up to its end where the path ends: which
// segment begins at a place, and what it names, depends on nothing else (a bare name ends
// before a "." or "[" that is no trail byte, so that byte and the one before it decide). The
// steps after the shared ones are looked up and remembered in place of the old.
const JsonValue* JsonPathMemo::FindRemembering(const JsonValue& root, std::string_view path) {
    const std::size_t common = CommonPrefixSize(path, path_);
    std::size_t step = 0;
    while (step < steps_.size() &&
           (steps_[step].end < common || (steps_[step].end == common && common == path.size()))) {
        ++step;
    }
    const JsonValue* value = step > 0 ? steps_[step - 1].value : &root;
    std::size_t pos = step > 0 ? steps_[step - 1].end : 0;
    steps_.resize(step);
    path_.resize(pos);
    Segment segment{};
    for (; value != nullptr && pos < path.size(); pos = segment.end) {
        if (!ReadSegment(path, pos, segment)) {
            return nullptr;
        }
        value = Resolve(value, segment);
        path_.append(path.substr(pos, segment.end - pos));
        steps_.push_back({segment.end, value});
    }
    return value;
}

std::uint64_t JsonMemberVisitsOnThisThread() {
    return memberVisits;
}
