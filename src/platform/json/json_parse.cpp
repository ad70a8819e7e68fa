/*
 * Parses a GBK JSON text into a document kept in one shared block, together with its own
 * zero-terminated, padded copy of the text.
 */
#include "platform/json/json_parse.h"

#include <cstring>

#include "platform/json/gbk_json_reader.h"
#include "platform/json/json_document.h"

namespace {

// The document's strings point into the owned copy of the text.
struct ParsedJson {
    explicit ParsedJson(std::string_view text)
        : text(std::make_unique_for_overwrite<char[]>(text.size() + 1 + kPlainScanPadding)),
          size(text.size()) {
        std::memcpy(this->text.get(), text.data(), text.size());
        std::memset(this->text.get() + size, 0, 1 + kPlainScanPadding);
    }

    std::unique_ptr<char[]> text;
    std::size_t size;
    JsonDocument document;
};

}  // namespace

std::shared_ptr<const JsonValue> ParseGbkJson(std::string_view gbkText) {
    if (gbkText.empty()) {
        return nullptr;
    }
    auto parsed = std::make_shared<ParsedJson>(gbkText);
    if (!ReadGbkJson(parsed->text.get(), parsed->size, parsed->document)) {
        return nullptr;
    }
    // This uses the aliasing constructor: the root pointer owns the whole ParsedJson, so the
    // copied text that the strings point into lives as long as any reader does.
    return {parsed, &parsed->document};
}
