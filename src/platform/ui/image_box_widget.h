#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <memory>
#include <mutex>

#include "platform/text/bytes.h"
#include "platform/ui/image_box.h"

// The picture of an image box. Set and get on any thread under the mutex; the UI thread paints a
// (shared, cheap) copy of the decoded image.
struct ImageBox::State {
    mutable std::mutex mutex;
    Bytes bytes;
    QImage image;
    QColor background = Qt::transparent;
};

// Decodes image bytes in any format the installed readers know; a null image when they fail.
QImage DecodeImage(const Bytes& bytes);

class ImageBoxWidget : public QWidget {
public:
    ImageBoxWidget(QWidget* parent, std::shared_ptr<ImageBox::State> state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<ImageBox::State> state_;
};
