#pragma once

#include <QImage>
#include <QSize>

#include <mutex>
#include <vector>

#include "platform/ui/image_list.h"

struct ImageList::Impl {
    mutable std::mutex mutex;
    QSize cellSize{16, 16};
    std::vector<QImage> images;

    // Image of the 1-based index at the cell size; null when there is none.
    QImage At(int index) const;
    QSize CellSize() const;
};
