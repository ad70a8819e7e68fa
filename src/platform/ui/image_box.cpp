#include "platform/ui/image_box.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/image_box_decode.h"
#include "platform/ui/image_box_widget.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/test_seam.h"

namespace {

using State = ImageBox::State;
using SharedBytes = std::shared_ptr<const Bytes>;

TestSeam<ImageDecodeWatcher> decodeWatcher;

QImage Decode(const ImageDecode& job) {
    if (const ImageDecodeWatcher watcher = decodeWatcher.Current()) {
        watcher(*job.bytes);
    }
    return DecodePicture(job.bytes->data(), job.bytes->size(), job.target);
}

// The decode's picture is still the one the box needs. Under the mutex.
bool Wanted(const State& state, const ImageDecode& job) {
    return state.bytes == job.bytes && state.target == job.target &&
           state.pixelRatio == job.pixelRatio;
}

void Forget(State& state, std::uint64_t id) {
    std::erase_if(state.decoding, [id](const ImageDecode& job) { return job.id == id; });
}

// A decode of the box's bytes at its size, unless they are drawn at it already or one is under
// way. Under the mutex.
std::optional<ImageDecode> DecodeNeeded(State& state) {
    if (!state.bytes || state.target.isEmpty() ||
        (state.bytes == state.shownBytes && state.shown.size() == state.target)) {
        return std::nullopt;
    }
    for (const ImageDecode& job : state.decoding) {
        if (Wanted(state, job)) {
            return std::nullopt;
        }
    }
    const ImageDecode job{++state.lastDecodeId, state.bytes, state.target, state.pixelRatio};
    state.decoding.push_back(job);
    return job;
}

// Takes the decoded picture when the box still needs it, and forgets the decode either way. Bytes
// that do not decode leave the box without a picture. True when the picture was taken.
bool Deliver(State& state, const ImageDecode& job, QImage image) {
    std::lock_guard lock(state.mutex);
    Forget(state, job.id);
    if (!Wanted(state, job)) {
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

void Repaint(const State& state) {
    QWidget* widget = nullptr;
    {
        std::lock_guard lock(state.mutex);
        widget = state.widget;
    }
    if (widget != nullptr) {
        widget->update();
    }
}

// The UI thread never decodes: the job goes to the decoding thread. The picture comes back to the
// UI thread, so it never lands between two calls the UI thread makes in one go (the hover view's
// tick creates the box again with an icon and then sets the same picture).
void DecodeLater(const std::shared_ptr<State>& state, ImageDecode job) {
    QueueDecode([weak = std::weak_ptr<State>(state), job = std::move(job)] {
        {
            const std::shared_ptr<State> current = weak.lock();
            if (!current) {
                return;
            }
            std::lock_guard lock(current->mutex);
            if (!Wanted(*current, job)) {
                Forget(*current, job.id);
                return;  // other bytes or another size by now: nothing to decode
            }
        }
        QImage image = Decode(job);
        PostToGui([weak, job, image = std::move(image)]() mutable {
            const std::shared_ptr<State> current = weak.lock();
            if (current && Deliver(*current, job, std::move(image))) {
                Repaint(*current);
            }
        });
    });
}

void Run(const std::shared_ptr<State>& state, std::optional<ImageDecode> job) {
    if (!job) {
        return;
    }
    if (OnGuiThread()) {
        DecodeLater(state, std::move(*job));
    } else {
        // A worker that sets a picture (the sign-in thread its QR code) decodes it on its own
        // thread, so the box holds it once the set returns. Bytes whose decode is under way
        // already start none here: the set returns at once and they land with that decode.
        Deliver(*state, *job, Decode(*job));
    }
}

// The box's own copy of these bytes when it holds them already (drawn, last set or being
// decoded): the same bytes set again (the hover view's tick sets them every 300 ms) then reuse
// the picture drawn or the decode under way.
SharedBytes HeldCopy(const State& state, const Bytes& image) {
    std::vector<SharedBytes> held;
    {
        std::lock_guard lock(state.mutex);
        held = {state.shownBytes, state.bytes};
        for (const ImageDecode& job : state.decoding) {
            held.push_back(job.bytes);
        }
    }
    for (const SharedBytes& copy : held) {
        if (copy && *copy == image) {
            return copy;
        }
    }
    return nullptr;
}

// Sets the box's picture. Until the new one is decoded the box shows what it showed.
void SetPicture(const std::shared_ptr<State>& state, const Bytes& image) {
    SharedBytes kept = HeldCopy(*state, image);
    if (!kept && IsPictureFormat(image.data(), image.size())) {
        kept = std::make_shared<const Bytes>(image);
    }
    std::optional<ImageDecode> job;
    {
        std::lock_guard lock(state->mutex);
        state->bytes = kept;
        if (!kept || state->target.isEmpty()) {
            state->shownBytes.reset();
            state->shown = QImage();
        } else {
            job = DecodeNeeded(*state);
        }
    }
    Run(state, std::move(job));
}

// Decodes under way carry on: the same bytes set on the box again take them over.
void ClearPicture(State& state) {
    std::lock_guard lock(state.mutex);
    state.bytes.reset();
    state.shownBytes.reset();
    state.shown = QImage();
    state.target = QSize();
}

}  // namespace

void SetImageDecodeWatcher(ImageDecodeWatcher watcher) {
    decodeWatcher.Set(std::move(watcher));
}

void RetargetImageBox(const std::shared_ptr<State>& state, QWidget* widget) {
    const qreal ratio = widget->devicePixelRatioF();
    const QSize target(static_cast<int>(std::lround(widget->width() * ratio)),
                       static_cast<int>(std::lround(widget->height() * ratio)));
    std::optional<ImageDecode> job;
    {
        std::lock_guard lock(state->mutex);
        if (state->target == target && state->pixelRatio == ratio) {
            return;
        }
        state->target = target;
        state->pixelRatio = ratio;
        job = DecodeNeeded(*state);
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
