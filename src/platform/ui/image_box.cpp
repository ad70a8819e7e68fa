#include "platform/ui/image_box.h"

#include <cmath>
#include <optional>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/image_box_decode.h"
#include "platform/ui/image_box_widget.h"
#include "platform/ui/qt_text.h"

namespace {

using State = ImageBox::State;
using SharedBytes = std::shared_ptr<const Bytes>;

struct DecodeJob {
    std::uint64_t serial = 0;
    SharedBytes bytes;
    QSize target;
    qreal pixelRatio = 1;
};

bool SameBytes(const SharedBytes& held, const Bytes& bytes) {
    return held && *held == bytes;
}

QImage Decode(const DecodeJob& job) {
    return DecodePicture(job.bytes->data(), job.bytes->size(), job.target);
}

// Keeps the decoded picture unless the box changed meanwhile. Bytes that do not decode leave the
// box without a picture. True when the picture was kept.
bool Deliver(State& state, const DecodeJob& job, QImage image) {
    std::lock_guard lock(state.mutex);
    if (state.serial != job.serial) {
        return false;
    }
    if (image.isNull()) {
        state.bytes.reset();
        state.shownBytes.reset();
        state.shown = QImage();
    } else {
        image.setDevicePixelRatio(job.pixelRatio);
        state.shownBytes = job.bytes;
        state.shown = std::move(image);
    }
    return true;
}

void Repaint(const std::weak_ptr<State>& weak) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) {
        return;
    }
    QWidget* widget = nullptr;
    {
        std::lock_guard lock(state->mutex);
        widget = state->widget;
    }
    if (widget != nullptr) {
        widget->update();
    }
}

// The UI thread never decodes: the job goes to the decoding thread, which has the box repainted
// without waiting for the UI thread.
void DecodeLater(const std::shared_ptr<State>& state, DecodeJob job) {
    QueueDecode([weak = std::weak_ptr<State>(state), job = std::move(job)] {
        {
            const std::shared_ptr<State> current = weak.lock();
            if (!current) {
                return;
            }
            std::lock_guard lock(current->mutex);
            if (current->serial != job.serial) {
                return;  // overtaken by a newer picture or size: nothing to decode
            }
        }
        QImage image = Decode(job);
        const std::shared_ptr<State> current = weak.lock();
        if (current && Deliver(*current, job, std::move(image))) {
            PostToGui([weak] { Repaint(weak); });
        }
    });
}

void Run(const std::shared_ptr<State>& state, std::optional<DecodeJob> job) {
    if (!job) {
        return;
    }
    if (OnGuiThread()) {
        DecodeLater(state, std::move(*job));
    } else {
        // A worker that sets a picture (the sign-in thread its QR code) decodes it on its own
        // thread and sees it in place.
        Deliver(*state, *job, Decode(*job));
    }
}

// Sets the box's picture. The same bytes as the picture drawn (the hover view's tick sets them
// every 300 ms) or as the one being decoded are not decoded again.
void SetPicture(const std::shared_ptr<State>& state, const Bytes& image) {
    SharedBytes current;
    SharedBytes shown;
    {
        std::lock_guard lock(state->mutex);
        current = state->bytes;
        shown = state->shownBytes;
    }
    SharedBytes kept;
    if (SameBytes(shown, image)) {
        kept = shown;
    } else if (SameBytes(current, image)) {
        kept = current;
    } else if (IsPictureFormat(image.data(), image.size())) {
        kept = std::make_shared<const Bytes>(image);
    }
    std::optional<DecodeJob> job;
    {
        std::lock_guard lock(state->mutex);
        if (kept && kept == state->bytes && kept != state->shownBytes && !state->target.isEmpty()) {
            return;  // its decode is under way
        }
        ++state->serial;
        state->bytes = kept;
        if (!kept || state->target.isEmpty()) {
            state->shownBytes.reset();
            state->shown = QImage();
        } else if (kept != state->shownBytes || state->shown.size() != state->target) {
            job = DecodeJob{state->serial, kept, state->target, state->pixelRatio};
        }
    }
    Run(state, std::move(job));
}

void ClearPicture(State& state) {
    std::lock_guard lock(state.mutex);
    ++state.serial;
    state.bytes.reset();
    state.shownBytes.reset();
    state.shown = QImage();
    state.target = QSize();
}

}  // namespace

void RetargetImageBox(const std::shared_ptr<State>& state, QWidget* widget) {
    const qreal ratio = widget->devicePixelRatioF();
    const QSize target(static_cast<int>(std::lround(widget->width() * ratio)),
                       static_cast<int>(std::lround(widget->height() * ratio)));
    std::optional<DecodeJob> job;
    {
        std::lock_guard lock(state->mutex);
        if (state->target == target && state->pixelRatio == ratio) {
            return;
        }
        state->target = target;
        state->pixelRatio = ratio;
        if (state->bytes && !target.isEmpty() &&
            (state->bytes != state->shownBytes || state->shown.size() != target)) {
            ++state->serial;
            job = DecodeJob{state->serial, state->bytes, target, ratio};
        }
    }
    Run(state, std::move(job));
}

ImageBox::ImageBox() : state_(std::make_shared<State>()) {}
ImageBox::~ImageBox() = default;

Handle ImageBox::Create(Handle parent, int x, int y, int width, int height, const Bytes& image,
                        const ImageBoxOptions& options) {
    SetPicture(state_, image);
    {
        std::lock_guard lock(state_->mutex);
        state_->background = ToQColor(options.background);
    }
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), options.visible, true,
        [this](QWidget* container) { return new ImageBoxWidget(container, state_); },
        [this](ImageBoxWidget* box) {
            // The newest control lies above its siblings.
            box->raise();
            RetargetImageBox(state_, box);
        });
}

Bytes ImageBox::Image() const {
    std::lock_guard lock(state_->mutex);
    return state_->bytes ? *state_->bytes : Bytes{};
}

void ImageBox::SetImage(const Bytes& image) {
    SetPicture(state_, image);
    Redraw();
}

void ImageBox::Destroy() {
    Control::Destroy();
    ClearPicture(*state_);
}
