#pragma once

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

#include "platform/ui/colour.h"

// GBK program texts <-> Qt strings.
QString ToQString(std::string_view gbk);
std::string FromQString(const QString& text);

// Whether GBK holds the text exactly: FromQString turns nothing into "?" and gives back the very
// text when converted again.
bool FitsGbk(const QString& text);

inline QColor ToQColor(Argb colour) {
    return QColor::fromRgba(colour);
}
