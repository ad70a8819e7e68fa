#include "platform/ui/button.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

Button::Button() : checkBox_(false) {}
Button::Button(bool checkBox) : checkBox_(checkBox) {}

Handle Button::Create(Handle parent, int x, int y, int width, int height, std::string_view text,
                      const ButtonOptions& options) {
    return RunOnGui([&]() -> Handle {
        if (IsCreated()) {
            return GetHandle();
        }
        QWidget* container = ControlAccess::ParentContainer(parent);
        if (container == nullptr) {
            return 0;
        }
        // Owned by its parent.
        QAbstractButton* button = checkBox_
                                      ? static_cast<QAbstractButton*>(new QCheckBox(container))
                                      : new QPushButton(container);
        button->setText(ToQString(text));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, ToQColor(options.textColour));
        palette.setColor(QPalette::WindowText, ToQColor(options.textColour));
        button->setPalette(palette);
        const Handle handle = ControlAccess::Attach(*this, button, parent, x, y, width, height,
                                                    options.visible, false);
        ControlBridge* bridge = ControlAccess::Of(*this).bridge;
        QObject::connect(button, &QAbstractButton::clicked, bridge,
                         [bridge] { bridge->Fire(kEventClick); });
        return handle;
    });
}

std::string Button::Text() const {
    return RunOnGui([this] {
        const auto* button = ControlAccess::WidgetAs<QAbstractButton>(*this);
        return button != nullptr ? FromQString(button->text()) : std::string();
    });
}

void Button::SetText(std::string_view text) {
    RunOnGui([&] {
        if (auto* button = ControlAccess::WidgetAs<QAbstractButton>(*this)) {
            button->setText(ToQString(text));
        }
    });
}
