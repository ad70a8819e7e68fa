/*
 * Paints an image box from its shared State. The widget records itself as State::widget while it
 * lives, has RetargetImageBox decode again on each resize, and paints State::shown, copied out
 * under the mutex.
 */
#include "platform/ui/image_box_widget.h"

#include <QPainter>

#include "platform/ui/image_box_decode.h"

QImage DecodeImage(const Bytes& bytes) {
    return DecodePicture(bytes.data(), bytes.size(), QSize());
}

ImageBoxWidget::ImageBoxWidget(QWidget* parent, std::shared_ptr<ImageBox::State> state)
    : QWidget(parent), state_(std::move(state)) {
    std::lock_guard lock(state_->mutex);
    state_->widget = this;
}

ImageBoxWidget::~ImageBoxWidget() {
    std::lock_guard lock(state_->mutex);
    // Clears only its own pointer, in case another widget has taken State over.
    if (state_->widget == this) {
        state_->widget = nullptr;
    }
}

void ImageBoxWidget::resizeEvent(QResizeEvent*) {
    RetargetImageBox(state_, this);
}

void ImageBoxWidget::paintEvent(QPaintEvent*) {
    QImage image;
    QColor background;
    {
        std::lock_guard lock(state_->mutex);
        image = state_->shown;
        background = state_->background;
    }
    QPainter painter(this);
    if (background.alpha() != 0) {
        painter.fillRect(rect(), background);
    }
    if (image.isNull()) {
        return;
    }
    // A picture decoded at this size matches exactly; for example, a 200×100 box at ratio 2 holds
    // a 400×200 image drawn 1:1.
    if (image.deviceIndependentSize() == QSizeF(size())) {
        painter.drawImage(QPointF(0, 0), image);
    } else {
        // Only until the picture decoded at the new size arrives.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(rect()), image);
    }
}
