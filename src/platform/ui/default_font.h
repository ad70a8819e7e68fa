#pragma once

#include <QFont>
#include <QString>

// A font of the family in pixels. A family missing here (such as "微软雅黑") falls back to the
// installed CJK font first, so Chinese and Latin text share one face.
QFont MakeFont(const QString& family, double size, bool pixels, int style);
