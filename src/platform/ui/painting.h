#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/colour.h"

// Drawing for custom controls: a control's paint context is an off-screen surface the size of the
// control, composed into the window by Control::EndPaint.

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

constexpr RectF MakeRectF(int x, int y, int width, int height) {
    return RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                 static_cast<float>(height)};
}

// A font; copies share it. Empty after ReleaseFont (drawing then uses the toolkit default font).
class Font {
public:
    Font();
    ~Font();
    Font(const Font&);
    Font& operator=(const Font&);
    explicit operator bool() const { return impl_ != nullptr; }

    struct Impl;
    const Impl* impl() const { return impl_.get(); }

private:
    friend Font CreateFontFromName(std::string_view, float, int, int);
    friend void ReleaseFont(Font&);
    std::shared_ptr<const Impl> impl_;
};

inline constexpr int kFontStyleRegular = 0;
inline constexpr int kFontStyleBold = 1;
inline constexpr int kFontStyleItalic = 2;
inline constexpr int kFontUnitPixel = 2;
inline constexpr int kFontUnitPoint = 3;

// Family name in GBK ("微软雅黑" falls back through fontconfig to the installed CJK font).
Font CreateFontFromName(std::string_view family, float size, int style = kFontStyleRegular,
                        int unit = kFontUnitPixel);
void ReleaseFont(Font& font);

inline constexpr int kStringFormatDisplayFormatControl = 0x20;
inline constexpr int kStringFormatNoWrap = 0x1000;
inline constexpr int kStringFormatNoClip = 0x4000;
inline constexpr int kStringAlignNear = 0;
inline constexpr int kStringAlignCenter = 1;
inline constexpr int kStringAlignFar = 2;

// Text layout: flags, horizontal alignment and line (vertical) alignment. Copies share it.
class StringFormat {
public:
    StringFormat();
    ~StringFormat();
    StringFormat(const StringFormat&);
    StringFormat& operator=(const StringFormat&);
    explicit operator bool() const { return impl_ != nullptr; }

    struct Impl;
    const Impl* impl() const { return impl_.get(); }

private:
    friend StringFormat CreateStringFormat(int, int);
    friend void SetStringFormatAlign(StringFormat&, int);
    friend void SetStringFormatLineAlign(StringFormat&, int);
    friend void DeleteStringFormat(StringFormat&);
    std::shared_ptr<Impl> impl_;
};

StringFormat CreateStringFormat(int flags, int language = 0);
void SetStringFormatAlign(StringFormat& format, int align);
void SetStringFormatLineAlign(StringFormat& format, int align);
void DeleteStringFormat(StringFormat& format);

// The surface of one paint of a control (see Control::BeginPaint).
class PaintContext {
public:
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    int Width() const;
    int Height() const;

    struct Impl;
    Impl& impl() { return *impl_; }
    explicit PaintContext(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// The text-rendering hint of grid-fitted anti-aliased text (ClearType grid-fit).
inline constexpr int kClearTypeGridFit = 5;

// kClearTypeGridFit is grid-fitted anti-aliased text; other values keep the default.
void GraphicsTextHint(PaintContext& surface, int hint);

// The font's line height on the surface, in pixels.
float GetFontHeight(const Font& font, PaintContext& surface);

void PaintRect(PaintContext& surface, const RectF& rect, Argb colour);
void PaintLine(PaintContext& surface, Argb colour, float x1, float y1, float x2, float y2,
               float penWidth = 1.0f);

// Draws UTF-16 text into the rectangle as the format says (clipped to it unless NoClip).
void PaintText(PaintContext& surface, const RectF& rect, std::u16string_view text, const Font& font,
               Argb colour, const StringFormat& format);
