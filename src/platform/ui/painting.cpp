/*
 * Draws rectangles, lines and text onto a PaintContext's image through its QPainter, and makes
 * fonts and string formats as handles to shared Impl objects. Each drawing call does nothing when
 * the painter is not active, and otherwise reports the area it changed, padded by a margin, to
 * Impl::Touch. Releasing a font or format leaves an empty handle. Drawing with an empty font uses
 * the application font, and drawing with an empty format uses default layout values. Copies of a
 * Font or StringFormat share one Impl, so a setter called on one copy is seen through all of them.
 */
#include "platform/ui/painting.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "platform/ui/default_font.h"
#include "platform/ui/painting_impl.h"
#include "platform/ui/qt_text.h"

Font::Font() = default;
Font::~Font() = default;
Font::Font(const Font&) = default;
Font& Font::operator=(const Font&) = default;

StringFormat::StringFormat() = default;
StringFormat::~StringFormat() = default;
StringFormat::StringFormat(const StringFormat&) = default;
StringFormat& StringFormat::operator=(const StringFormat&) = default;

PaintContext::PaintContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PaintContext::~PaintContext() = default;
int PaintContext::Width() const {
    return impl_->image.width();
}
int PaintContext::Height() const {
    return impl_->image.height();
}

Font CreateFontFromName(std::string_view family, float size, int style, int unit) {
    Font result;
    auto impl = std::make_shared<Font::Impl>();
    // Any unit other than kFontUnitPoint is passed to MakeFont as true.
    impl->font = MakeFont(ToQString(family), size, unit != kFontUnitPoint, style);
    result.impl_ = std::move(impl);
    return result;
}

void ReleaseFont(Font& font) {
    font.impl_.reset();
}

// The second argument is ignored.
StringFormat CreateStringFormat(int flags, int) {
    StringFormat result;
    result.impl_ = std::make_shared<StringFormat::Impl>();
    result.impl_->flags = flags;
    return result;
}

void SetStringFormatAlign(StringFormat& format, int align) {
    // A format that was deleted or never created ignores the setter.
    if (format.impl_) {
        format.impl_->align = align;
    }
}

void SetStringFormatLineAlign(StringFormat& format, int align) {
    if (format.impl_) {
        format.impl_->lineAlign = align;
    }
}

void DeleteStringFormat(StringFormat& format) {
    format.impl_.reset();
}

namespace {

QFont FontOf(const Font& font) {
    // An empty handle, such as one after ReleaseFont, falls back to the application font.
    return font ? font.impl()->font : QApplication::font();
}

}  // namespace

void GraphicsTextHint(PaintContext& surface, int hint) {
    QPainter& painter = surface.impl().painter;
    if (painter.isActive()) {
        painter.setRenderHint(QPainter::TextAntialiasing, hint != 0);
    }
}

float GetFontHeight(const Font& font, PaintContext& surface) {
    QImage& image = surface.impl().image;
    // Metrics are measured against the image when there is one; a null image gives metrics with no
    // paint device.
    const QFontMetricsF metrics =
        image.isNull() ? QFontMetricsF(FontOf(font)) : QFontMetricsF(FontOf(font), &image);
    // lineSpacing is leading plus height, the distance from one baseline to the next.
    return static_cast<float>(metrics.lineSpacing());
}

void PaintRect(PaintContext& surface, const RectF& rect, Argb colour) {
    QPainter& painter = surface.impl().painter;
    if (painter.isActive()) {
        const QRectF box(rect.x, rect.y, rect.width, rect.height);
        painter.fillRect(box, ToQColor(colour));
        // The aligned rectangle is widened by one pixel on each side. For example, x 10.5 with
        // width 4 aligns to pixels 10 to 14 and is touched as 9 to 15.
        surface.impl().Touch(box.normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
    }
}

void PaintLine(PaintContext& surface, Argb colour, float x1, float y1, float x2, float y2,
               float penWidth) {
    QPainter& painter = surface.impl().painter;
    if (painter.isActive()) {
        painter.setPen(QPen(ToQColor(colour), penWidth));
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        // The padding is the pen width rounded up plus one, with the width taken as at least 1. A
        // 2.5 pen gives 4, and a 0 pen gives 2.
        const int margin = static_cast<int>(std::ceil(std::max(penWidth, 1.0f))) + 1;
        surface.impl().Touch(QRectF(QPointF(x1, y1), QPointF(x2, y2))
                                 .normalized()
                                 .toAlignedRect()
                                 .adjusted(-margin, -margin, margin, margin));
    }
}

void PaintText(PaintContext& surface, const RectF& rect, std::u16string_view text, const Font& font,
               Argb colour, const StringFormat& format) {
    QPainter& painter = surface.impl().painter;
    if (!painter.isActive()) {
        return;
    }
    const StringFormat::Impl defaults;
    // Without a format, a default-constructed Impl supplies the flags and alignments.
    const StringFormat::Impl& layout = format ? *format.impl() : defaults;
    // With NoWrap the text is drawn on one line; otherwise it wraps within the rectangle's width.
    int flags = (layout.flags & kStringFormatNoWrap) != 0 ? Qt::TextSingleLine : Qt::TextWordWrap;
    constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The alignments are clamped, so -1 becomes left or top and 5 becomes right or bottom.
    flags |= horizontal[std::clamp(layout.align, 0, 2)];
    flags |= vertical[std::clamp(layout.lineAlign, 0, 2)];
    const QRectF box(rect.x, rect.y, rect.width, rect.height);
    // save and restore keep this call's clip, font and pen from reaching later drawing calls.
    painter.save();
    // Clipped text can change only its box. Unclipped text may spill anywhere, so the whole image
    // is touched.
    if ((layout.flags & kStringFormatNoClip) == 0) {
        painter.setClipRect(box);
        surface.impl().Touch(box.normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
    } else {
        surface.impl().Touch(surface.impl().image.rect());
    }
    painter.setFont(FontOf(font));
    painter.setPen(ToQColor(colour));
    painter.drawText(box, flags,
                     QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    painter.restore();
}
