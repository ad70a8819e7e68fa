/*
 * Builds the frameless message dialog: a caption bar on top, an optional icon beside the wrapped
 * text, and a right-aligned row of buttons. Clicking a button stores its id in answer_ and closes
 * the dialog as Accepted. Closing it any other way leaves answer_ at kClosedAnswer. paintEvent
 * draws a one-pixel grey border, and the 1-pixel layout margins keep the contents inside it.
 */
#include "platform/ui/message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "platform/ui/caption_bar.h"

namespace {

constexpr int kMinimumWidth = 320;

// Icon 16, 32 and 48 pick the critical, question and warning pixmaps. Any other non-zero value
// shows information, and 0 shows no icon.
QStyle::StandardPixmap IconOf(int icon) {
    switch (icon) {
        case 16:
            return QStyle::SP_MessageBoxCritical;
        case 32:
            return QStyle::SP_MessageBoxQuestion;
        case 48:
            return QStyle::SP_MessageBoxWarning;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

MessageDialog::MessageDialog(QWidget* owner, const QString& text, int buttonSet,
                             const QString& title, int icon, int defaultButton)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setMinimumWidth(kMinimumWidth);
    // The window is filled white through the palette; paintEvent draws only the border on top of
    // it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    auto* frame = new QVBoxLayout(this);  // owned by the dialog
    // These 1-pixel margins keep child widgets off the border drawn in paintEvent.
    frame->setContentsMargins(1, 1, 1, 1);
    frame->setSpacing(0);
    auto* caption = new CaptionBar(this);
    caption->SetTitle(title);
    caption->SetMinimiseShown(false);
    caption->setFixedHeight(CaptionBar::kHeight);
    frame->addWidget(caption);
    auto* rows = new QVBoxLayout();  // owned by the layout above
    rows->setContentsMargins(16, 8, 16, 12);
    rows->setSpacing(14);
    frame->addLayout(rows);
    auto* message = new QHBoxLayout();
    rows->addLayout(message);
    if (icon != 0) {
        auto* picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(IconOf(icon)).pixmap(32, 32));
        picture->setAlignment(Qt::AlignTop);
        message->addWidget(picture);
    }
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    message->addWidget(label, 1);

    // Button set 1 adds a second button with id 1. Any other value gives only the button with id
    // 0.
    std::vector<std::pair<QString, int>> buttons{{u"确认"_qs, 0}};
    if (buttonSet == 1) {
        buttons.emplace_back(u"取消"_qs, 1);
    }
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    rows->addLayout(row);
    QPushButton* focused = nullptr;
    for (const auto& [caption, id] : buttons) {
        auto* button = new QPushButton(caption, this);
        // Enter presses the focused button only; an id no button has leaves none focused.
        button->setAutoDefault(false);
        button->setDefault(false);
        row->addWidget(button);
        // The id is copied into the lambda so each button answers with its own id.
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            answer_ = id;
            done(QDialog::Accepted);
        });
        // If defaultButton matches no id, for example 1 with button set 0, focused stays null and
        // the dialog itself takes focus below.
        if (id == defaultButton) {
            focused = button;
        }
    }
    // findChildren searches all descendants, so push buttons held by the caption bar get this
    // minimum width too.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setMinimumWidth(76);
    }
    if (focused != nullptr) {
        // Only the matched button becomes default, so Enter presses it.
        focused->setDefault(true);
        focused->setFocus();
    } else {
        setFocus();
    }
}

void MessageDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
