#include "platform/ui/image_box_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace {

// The bytes as a read-only device, without a copy. QByteArray sizes are qsizetype, so nothing
// is cut to 32 bits on the way to the reader.
class RawBytes {
public:
    RawBytes(const std::uint8_t* data, std::size_t size)
        : bytes_(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                         static_cast<qsizetype>(size))),
          buffer_(&bytes_) {
        buffer_.open(QIODevice::ReadOnly);
    }
    QIODevice* device() { return &buffer_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
};

// A picture Qt decodes itself. Naming its format, with detection off, spares the reader from
// loading every image plugin to ask whether it knows the bytes: most of the cost of the first
// icon at start-up.
bool IsPng(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool Fits(std::size_t size) {
    return size > 0 && size <= static_cast<std::size_t>(std::numeric_limits<qsizetype>::max());
}

class DecodeThread {
public:
    DecodeThread() : thread_([this](std::stop_token stop) { Run(stop); }) {}
    ~DecodeThread() {
        thread_.request_stop();
        wake_.notify_all();
    }

    void Queue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Run(std::stop_token stop) {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
                if (stop.stop_requested()) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::jthread thread_;  // last: starts once the queue exists, joined before it goes
};

}  // namespace

bool IsPictureFormat(const std::uint8_t* data, std::size_t size) {
    if (!Fits(size)) {
        return false;
    }
    RawBytes raw(data, size);
    return QImageReader(raw.device()).canRead();
}

QImage DecodePicture(const std::uint8_t* data, std::size_t size, QSize target) {
    if (!Fits(size)) {
        return QImage();
    }
    RawBytes raw(data, size);
    QImageReader reader(raw.device());
    if (IsPng(data, size)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    if (!target.isEmpty()) {
        QSize scaled = target;
        // The reader scales before it turns the picture upright.
        if (reader.autoTransform() &&
            (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0) {
            scaled.transpose();
        }
        reader.setScaledSize(scaled);
    }
    QImage image = reader.read();
    if (!image.isNull() && !target.isEmpty() && image.size() != target) {
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

void QueueDecode(std::function<void()> job) {
    static DecodeThread thread;
    thread.Queue(std::move(job));
}
