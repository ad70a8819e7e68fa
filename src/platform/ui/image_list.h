#pragma once

#include <memory>

#include "platform/text/bytes.h"

// Small images for list cells, all drawn at the cell size given to Init.
class ImageList {
public:
    ImageList();
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    void Init(int width, int height);
    // Returns the 1-based index of the image added; 0 when the bytes do not decode.
    int AddFromBytes(const Bytes& image);
    int Count() const;

    struct Impl;
    std::shared_ptr<Impl> impl() const { return impl_; }

private:
    std::shared_ptr<Impl> impl_;
};
