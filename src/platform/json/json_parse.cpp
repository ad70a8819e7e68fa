#include "platform/json/json_parse.h"

#include <cstring>

#include <rapidjson/document.h>

#include "platform/json/gbk_json_encoding.h"

namespace {

using JsonDocument =
    rapidjson::GenericDocument<GbkJsonEncoding,
                               rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>,
                               rapidjson::CrtAllocator>;

// In-situ parse: strings of the document point into the owned copy of the text.
struct ParsedJson {
    explicit ParsedJson(std::string_view text)
        : text(std::make_unique<char[]>(text.size() + 1)), size(text.size()) {
        std::memcpy(this->text.get(), text.data(), text.size());
    }

    std::unique_ptr<char[]> text;
    std::size_t size;
    JsonDocument document;
};

constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseFullPrecisionFlag;

// Forwards to the document and stops the parse past kMaxJsonDepth, before the recursive
// reader can run out of stack.
template <typename Handler>
class DepthLimitedHandler {
public:
    using Ch = char;

    explicit DepthLimitedHandler(Handler& handler) : handler_(handler) {}

    bool Null() { return handler_.Null(); }
    bool Bool(bool b) { return handler_.Bool(b); }
    bool Int(int i) { return handler_.Int(i); }
    bool Uint(unsigned u) { return handler_.Uint(u); }
    bool Int64(std::int64_t i) { return handler_.Int64(i); }
    bool Uint64(std::uint64_t u) { return handler_.Uint64(u); }
    bool Double(double d) { return handler_.Double(d); }
    bool RawNumber(const Ch* s, rapidjson::SizeType n, bool copy) {
        return handler_.RawNumber(s, n, copy);
    }
    bool String(const Ch* s, rapidjson::SizeType n, bool copy) {
        return handler_.String(s, n, copy);
    }
    bool Key(const Ch* s, rapidjson::SizeType n, bool copy) { return handler_.Key(s, n, copy); }
    bool StartObject() { return ++depth_ <= kMaxJsonDepth && handler_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --depth_;
        return handler_.EndObject(n);
    }
    bool StartArray() { return ++depth_ <= kMaxJsonDepth && handler_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth_;
        return handler_.EndArray(n);
    }

private:
    Handler& handler_;
    unsigned depth_ = 0;
};

bool ParseInPlace(ParsedJson& parsed, rapidjson::ParseErrorCode& error) {
    rapidjson::GenericInsituStringStream<GbkJsonEncoding> stream(parsed.text.get());
    rapidjson::GenericReader<GbkJsonEncoding, GbkJsonEncoding, rapidjson::CrtAllocator> reader;
    bool complete = false;
    auto generate = [&](JsonDocument& document) {
        DepthLimitedHandler<JsonDocument> handler(document);
        error = reader.Parse<kParseFlags>(stream, handler).Code();
        // A zero byte inside the text would end it early.
        complete = error == rapidjson::kParseErrorNone && stream.Tell() == parsed.size;
        return complete;
    };
    parsed.document.Populate(generate);
    return complete;
}

bool IsGbkTrail(char c) {
    return GbkJsonEncoding::IsTrail(static_cast<unsigned char>(c));
}

bool ReadHex4(const char* text, std::size_t size, std::size_t pos, unsigned& value) {
    if (pos + 4 > size) {
        return false;
    }
    value = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        value = value << 4 | digit;
    }
    return true;
}

bool IsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// RapidJSON rejects a \u escape of a high surrogate without its low half, where JavaScript
// reads one lone unit. Each is rewritten as \u003f, the "?" such a unit reads as in GBK.
void ReplaceLoneHighSurrogates(char* text, std::size_t size) {
    bool inString = false;
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!inString) {
            inString = c == '"';
        } else if (c == '"') {
            inString = false;
        } else if (c >= 0x81 && c <= 0xFE && i + 1 < size && IsGbkTrail(text[i + 1])) {
            ++i;
        } else if (c == '\\' && i + 1 < size) {
            unsigned unit = 0;
            if (text[i + 1] != 'u' || !ReadHex4(text, size, i + 2, unit)) {
                ++i;
                continue;
            }
            unsigned low = 0;
            if (IsHighSurrogate(unit) && i + 12 <= size && text[i + 6] == '\\' &&
                text[i + 7] == 'u' && ReadHex4(text, size, i + 8, low) && IsLowSurrogate(low)) {
                i += 11;
                continue;
            }
            if (IsHighSurrogate(unit)) {
                std::memcpy(text + i + 2, "003f", 4);
            }
            i += 5;
        }
    }
}

}  // namespace

std::shared_ptr<const JsonValue> ParseGbkJson(std::string_view gbkText) {
    if (gbkText.empty()) {
        return nullptr;
    }
    auto parsed = std::make_shared<ParsedJson>(gbkText);
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    bool ok = ParseInPlace(*parsed, error);
    if (!ok && error == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
        parsed = std::make_shared<ParsedJson>(gbkText);
        ReplaceLoneHighSurrogates(parsed->text.get(), parsed->size);
        ok = ParseInPlace(*parsed, error);
    }
    if (!ok) {
        return nullptr;
    }
    return {parsed, &parsed->document};
}
