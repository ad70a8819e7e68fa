/*
 * Builds a plain-text QLabel inside a control container and reads or changes its text and colour.
 * Creation goes through ControlAccess::CreateNative with a factory lambda. Each accessor runs on
 * the GUI thread through RunOnGui and looks the label up with WidgetAs. When no label is found,
 * setters do nothing and getters return an empty string or 0.
 */
#include "platform/ui/label.h"

#include <QLabel>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

namespace {

// Any value other than kAlignCenter or kAlignRight falls back to left. Every case centres the text
// vertically.
Qt::Alignment LabelAlignment(int align) {
    switch (align) {
        case kAlignCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case kAlignRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// WindowText, Text and ButtonText are all set to the same colour; TextColour reads back only
// WindowText.
void SetForeground(QWidget* widget, Argb colour) {
    widget->setPalette(WithColour(widget->palette(), colour,
                                  {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}));
}

}  // namespace

Handle Label::Create(Handle parent, int x, int y, int width, int height, std::string_view text,
                     const LabelOptions& options) {
    const auto make = [&](QWidget* container) {
        auto* label = new QLabel(container);
        // Plain text format shows markup-like text literally instead of rendering it as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(LabelAlignment(options.align));
        label->setText(ToQString(text));
        SetForeground(label, options.textColour);
        return label;
    };
    return ControlAccess::CreateNative(*this, parent, QRect(x, y, width, height), options.visible,
                                       true, make);
}

std::string Label::Text() const {
    return RunOnGui([this] {
        const QLabel* label = ControlAccess::WidgetAs<QLabel>(*this);
        // Gives an empty string when WidgetAs finds no label.
        return label != nullptr ? FromQString(label->text()) : std::string();
    });
}

void Label::SetText(std::string_view text) {
    RunOnGui([&] {
        if (QLabel* label = ControlAccess::WidgetAs<QLabel>(*this)) {
            label->setText(ToQString(text));
        }
    });
}

Argb Label::TextColour() const {
    return RunOnGui([this] {
        const QLabel* label = ControlAccess::WidgetAs<QLabel>(*this);
        // Gives 0 when there is no label; otherwise the WindowText colour as ARGB.
        return label != nullptr ? Argb{label->palette().color(QPalette::WindowText).rgba()}
                                : Argb{0};
    });
}

void Label::SetTextColour(Argb colour) {
    RunOnGui([&] {
        if (QLabel* label = ControlAccess::WidgetAs<QLabel>(*this)) {
            SetForeground(label, colour);
        }
    });
}
