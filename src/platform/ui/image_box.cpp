#include "platform/ui/image_box.h"

#include "platform/ui/control_impl.h"
#include "platform/ui/image_box_widget.h"
#include "platform/ui/qt_text.h"

namespace {

// Stores the picture; empty or undecodable bytes leave none.
void Store(ImageBox::State& state, const Bytes& bytes, QImage image) {
    std::lock_guard lock(state.mutex);
    if (image.isNull()) {
        state.bytes.clear();
        state.image = QImage();
    } else {
        state.bytes = bytes;
        state.image = std::move(image);
    }
}

}  // namespace

ImageBox::ImageBox() : state_(std::make_shared<State>()) {}
ImageBox::~ImageBox() = default;

Handle ImageBox::Create(Handle parent, int x, int y, int width, int height, const Bytes& image,
                        const ImageBoxOptions& options) {
    QImage decoded = DecodeImage(image);
    Store(*state_, image, std::move(decoded));
    {
        std::lock_guard lock(state_->mutex);
        state_->background = ToQColor(options.background);
    }
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), options.visible, true,
        [this](QWidget* container) { return new ImageBoxWidget(container, state_); },
        // The newest control lies above its siblings.
        [](ImageBoxWidget* box) { box->raise(); });
}

Bytes ImageBox::Image() const {
    std::lock_guard lock(state_->mutex);
    return state_->bytes;
}

void ImageBox::SetImage(const Bytes& image) {
    QImage decoded = DecodeImage(image);
    Store(*state_, image, std::move(decoded));
    Redraw();
}

void ImageBox::Destroy() {
    Control::Destroy();
    Store(*state_, {}, QImage());
}
