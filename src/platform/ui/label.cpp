#include "platform/ui/label.h"

#include <QLabel>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

namespace {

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

void SetForeground(QWidget* widget, Argb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    palette.setColor(QPalette::Text, ToQColor(colour));
    palette.setColor(QPalette::ButtonText, ToQColor(colour));
    widget->setPalette(palette);
}

}  // namespace

Handle Label::Create(Handle parent, int x, int y, int width, int height, std::string_view text,
                     const LabelOptions& options) {
    return RunOnGui([&]() -> Handle {
        if (IsCreated()) {
            return GetHandle();
        }
        QWidget* container = ControlAccess::ParentContainer(parent);
        if (container == nullptr) {
            return 0;
        }
        auto* label = new QLabel(container);  // owned by its parent
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(LabelAlignment(options.align));
        label->setText(ToQString(text));
        SetForeground(label, options.textColour);
        return ControlAccess::Attach(*this, label, parent, x, y, width, height, options.visible,
                                     true);
    });
}

std::string Label::Text() const {
    return RunOnGui([this] {
        const QLabel* label = ControlAccess::WidgetAs<QLabel>(*this);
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
