#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/text/bytes.h"
#include "platform/ui/image_box.h"

// One decode of a box's picture at a size, from the moment it is asked for until its picture is
// delivered or dropped.
struct ImageDecode {
    std::uint64_t id = 0;
    std::shared_ptr<const Bytes> bytes;
    QSize target;
    qreal pixelRatio = 1;
};

// The picture of an image box, shared by the control object, its widget and decoding jobs. Every
// member is read and written under the mutex. The picture is decoded once, at the size the box is
// drawn, off the UI thread; the UI thread only draws it.
struct ImageBox::State {
    mutable std::mutex mutex;
    // The bytes last set, as given; null when the box has no picture.
    std::shared_ptr<const Bytes> bytes;
    // What is drawn: a decoded picture and the bytes it came from. It may still be the previous
    // picture while the one of `bytes` is being decoded.
    std::shared_ptr<const Bytes> shownBytes;
    QImage shown;
    // The box's size in device pixels; empty while it is not laid out.
    QSize target;
    qreal pixelRatio = 1;
    // Decodes asked for and not yet delivered. Setting other bytes does not drop them: the same
    // bytes set again take over the decode under way instead of starting another, and it is
    // delivered if they are still the box's bytes when it ends.
    std::vector<ImageDecode> decoding;
    std::uint64_t lastDecodeId = 0;
    QColor background = Qt::transparent;
    QWidget* widget = nullptr;  // set and cleared on the UI thread
};

// Decodes image bytes in any format the installed readers know, at full size; a null image when
// they fail.
QImage DecodeImage(const Bytes& bytes);

class ImageBoxWidget : public QWidget {
public:
    ImageBoxWidget(QWidget* parent, std::shared_ptr<ImageBox::State> state);
    ~ImageBoxWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<ImageBox::State> state_;
};

// Takes the box's drawn size; when the picture is not decoded at it yet, decodes it again off the
// UI thread. UI thread only.
void RetargetImageBox(const std::shared_ptr<ImageBox::State>& state, QWidget* widget);
