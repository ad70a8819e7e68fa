#pragma once

#include <functional>

#include "platform/text/bytes.h"
#include "platform/ui/colour.h"
#include "platform/ui/control.h"

struct ImageBoxOptions {
    Argb background = 0x00000000;
    bool visible = true;
};

// Shows one picture drawn stretched over the whole box (aspect ratio not kept).
class ImageBox : public Control {
public:
    ImageBox();
    ~ImageBox() override;

    // Creates the box with the given image bytes. On a box that exists: position and size stay,
    // the image is replaced and the options reset.
    Handle Create(Handle parent, int x, int y, int width, int height, const Bytes& image = {},
                  const ImageBoxOptions& options = {});

    // The bytes last set, or an empty block when the box shows no picture.
    Bytes Image() const;
    // Empty or undecodable bytes clear the box. The picture is decoded at the size the box is
    // drawn: on the calling thread when it is a worker, else on the decoding thread; the box shows
    // its previous picture until then. Bytes set again while they are being decoded, even after
    // other bytes or a destroy, wait for that decode. A get and a set of one box exclude each
    // other.
    void SetImage(const Bytes& image);

    // Also releases the image.
    void Destroy() override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Runs before each decode of a box's picture, on the thread that decodes it, with the bytes to
// decode; tests count and hold decodes with it. None is set in the program.
using ImageDecodeWatcher = std::function<void(const Bytes& picture)>;
void SetImageDecodeWatcher(ImageDecodeWatcher watcher);
