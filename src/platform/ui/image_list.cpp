/*
 * Keeps decoded images, all scaled to one cell size, in a shared Impl guarded by its mutex. Init
 * sets the size and empties the list, AddFromBytes appends, and Impl::At reads images back by
 * 1-based index. Because the Impl is held by shared_ptr, a list widget holding it keeps the images
 * alive after the ImageList is destroyed.
 */
#include "platform/ui/image_list.h"

#include "platform/ui/image_box_widget.h"
#include "platform/ui/image_list_impl.h"

QImage ImageList::Impl::At(int index) const {
    std::lock_guard lock(mutex);
    // Index 1 is the first image. With 3 images, At(0) and At(4) both give a null QImage.
    if (index < 1 || index > static_cast<int>(images.size())) {
        return QImage();
    }
    return images[static_cast<std::size_t>(index - 1)];
}

QSize ImageList::Impl::CellSize() const {
    std::lock_guard lock(mutex);
    return cellSize;
}

ImageList::ImageList() : impl_(std::make_shared<Impl>()) {}
ImageList::~ImageList() = default;

// Clearing the images here means every stored image has the current cell size.
void ImageList::Init(int width, int height) {
    std::lock_guard lock(impl_->mutex);
    impl_->cellSize = QSize(width, height);
    impl_->images.clear();
}

int ImageList::AddFromBytes(const Bytes& image) {
    QImage decoded = DecodeImage(image);
    if (decoded.isNull()) {
        return 0;
    }
    std::lock_guard lock(impl_->mutex);
    // Decoding runs outside the lock, but scaling reads cellSize, so it runs under the lock.
    // Aspect ratio is ignored: a 32x16 picture in 16x16 cells is squeezed to 16x16.
    if (decoded.size() != impl_->cellSize) {
        decoded = decoded.scaled(impl_->cellSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    impl_->images.push_back(std::move(decoded));
    // The new count is also the 1-based index of the image just added.
    return static_cast<int>(impl_->images.size());
}

int ImageList::Count() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->images.size());
}
