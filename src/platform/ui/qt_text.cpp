/*
 * Converts between GBK strings and QString through UTF-16 with the charset helpers; FitsGbk checks
 * that a text survives the GBK round trip unchanged.
 */
#include "platform/ui/qt_text.h"

#include "platform/text/charset.h"

QString ToQString(std::string_view gbk) {
    const std::u16string wide = GbkToUtf16(gbk);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQString(const QString& text) {
    return Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}

bool FitsGbk(const QString& text) {
    return ToQString(FromQString(text)) == text;
}
