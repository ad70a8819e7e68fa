#pragma once

#include <QBuffer>
#include <QImage>

#include "platform/text/bytes.h"

// The bytes of a solid picture in the given format.
inline Bytes SolidImage(int width, int height, QColor colour, const char* format = "PNG") {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return Bytes(encoded.begin(), encoded.end());
}
