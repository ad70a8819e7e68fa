/*
 * Button is a push button or a check box, fixed at construction. Create has
 * ControlAccess::CreateNative build the Qt widget in its container, then connects the widget's
 * click to the control's bridge. The text accessors run on the GUI thread against whichever widget
 * was built.
 */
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
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), options.visible, false,
        [&](QWidget* container) {
            // Both kinds derive from QAbstractButton, so the text and click code below needs no
            // branch on checkBox_.
            QAbstractButton* button = checkBox_
                                          ? static_cast<QAbstractButton*>(new QCheckBox(container))
                                          : new QPushButton(container);
            button->setText(ToQString(text));
            // The colour is set for both roles, so it applies whichever one the widget paints its
            // label with.
            button->setPalette(WithColour(button->palette(), options.textColour,
                                          {QPalette::ButtonText, QPalette::WindowText}));
            return button;
        },
        [this](QAbstractButton* button) {
            ControlBridge* bridge = ControlAccess::Of(*this).bridge;
            // The bridge is the context object, so Qt drops the connection when the bridge is
            // destroyed. Each click fires kEventClick.
            QObject::connect(button, &QAbstractButton::clicked, bridge,
                             [bridge] { bridge->Fire(kEventClick); });
        });
}

std::string Button::Text() const {
    return RunOnGui([this] {
        const auto* button = ControlAccess::WidgetAs<QAbstractButton>(*this);
        // When no button widget is found the text is empty, just as SetText below then changes
        // nothing.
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
