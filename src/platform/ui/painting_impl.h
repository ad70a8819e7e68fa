#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/ui/painting.h"

struct Font::Impl {
    QFont font;
};

struct StringFormat::Impl {
    int flags = 0;
    int align = kStringAlignNear;
    int lineAlign = kStringAlignNear;
};

struct PaintContext::Impl {
    explicit Impl(QImage surface) : image(std::move(surface)) {
        if (!image.isNull()) {
            painter.begin(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
        }
    }
    QImage image;
    QPainter painter;
};
