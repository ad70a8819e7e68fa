#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>

// Whether the bytes start like a picture one of the installed readers knows (header only).
bool IsPictureFormat(const std::uint8_t* data, std::size_t size);

// Decodes the first frame of the picture at the given size in device pixels (the reader scales
// while it decodes, so a large JPEG is never held at full size); at its own size when the size is
// empty. A null image when the bytes do not decode.
QImage DecodePicture(const std::uint8_t* data, std::size_t size, QSize target);

// Runs the job on the one decoding thread, after the jobs queued before it.
void QueueDecode(std::function<void()> job);
