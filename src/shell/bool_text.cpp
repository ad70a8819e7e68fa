/*
 * Reduces a stored boolean to 0 or 1: mode 2 looks at the number, and every other mode looks at
 * the text.
 */
#include "shell/bool_text.h"

#include "shell/settings_files.h"

std::int32_t ParseBoolText(std::optional<std::string_view> text, std::optional<std::int32_t> value,
                           std::int32_t mode) {
    if (mode == 2) {
        return value.has_value() && *value != 0 ? 1 : 0;
    }
    return text.has_value() && *text == kTrueText ? 1 : 0;
}
