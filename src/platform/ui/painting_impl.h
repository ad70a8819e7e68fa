#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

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
    // Widens the part of the surface that this paint may have changed.
    void Touch(const QRect& rect) { touched |= rect.intersected(image.rect()); }

    QImage image;
    QPainter painter;
    // Pixels outside it are still transparent: a reused surface is cleared only there.
    QRect touched;
};
