#include "platform/ui/image_box_widget.h"

#include <QPainter>

QImage DecodeImage(const Bytes& bytes) {
    QImage image;
    if (!bytes.empty()) {
        // Only the first frame of an animated picture.
        image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
    }
    return image;
}

ImageBoxWidget::ImageBoxWidget(QWidget* parent, std::shared_ptr<ImageBox::State> state)
    : QWidget(parent), state_(std::move(state)) {}

void ImageBoxWidget::paintEvent(QPaintEvent*) {
    QImage image;
    QColor background;
    {
        std::lock_guard lock(state_->mutex);
        image = state_->image;
        background = state_->background;
    }
    QPainter painter(this);
    if (background.alpha() != 0) {
        painter.fillRect(rect(), background);
    }
    if (!image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(rect()), image);
    }
}
