/*
 * Builds a frameless top-level QWidget holding a client widget and a caption bar, which LayOut
 * places on every resize and inset change. Showing and closing can fade through a
 * QPropertyAnimation on windowOpacity. closeFade_ and fadedOut_ let a close be held back once for
 * the fade and then accepted.
 */
#include "platform/ui/top_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPropertyAnimation>

#include "platform/ui/caption_bar.h"

namespace {

constexpr int kFadeMs = 200;

}  // namespace

bool WindowOpacitySupported() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen"_qs && platform != u"minimal"_qs;
}

TopWindow::TopWindow(const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      client_(new QWidget(this)),
      caption_(new CaptionBar(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    caption_->SetTitle(title);
    // Keeps the caption above the client where the two overlap.
    caption_->raise();
    SetBackground(Qt::white);
}

void TopWindow::SetClientInsets(const QMargins& insets) {
    insets_ = insets;
    LayOut();
}

void TopWindow::SetBackground(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TopWindow::LayOut() {
    // Insets (0, 30, 0, 0) on a 400 x 300 window put the client at (0, 30) with a size of 400 x
    // 270.
    client_->setGeometry(insets_.left(), insets_.top(), width() + insets_.right() - insets_.left(),
                         height() + insets_.bottom() - insets_.top());
    caption_->setGeometry(0, 0, width(), CaptionBar::kHeight);
}

void TopWindow::resizeEvent(QResizeEvent*) {
    LayOut();
}

void TopWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) {
        caption_->SetTitle(windowTitle());
    }
    QWidget::changeEvent(event);
}

void TopWindow::ShowAnimated(bool fade) {
    if (!fade || !WindowOpacitySupported()) {
        show();
        return;
    }
    // The window is made transparent before show, so no frame is drawn at full opacity first.
    setWindowOpacity(0.0);
    show();
    auto* animation = new QPropertyAnimation(this, "windowOpacity", this);  // owned by the window
    animation->setDuration(kFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TopWindow::closeEvent(QCloseEvent* event) {
    // The close sent when the fade-out animation finishes comes back here with fadedOut_ set and
    // is accepted, and the window then deletes itself.
    if (!closeFade_ || fadedOut_ || !WindowOpacitySupported() || !isVisible()) {
        event->accept();
        return;
    }
    // Fade out first, then close for good.
    event->ignore();
    fadedOut_ = true;
    auto* animation = new QPropertyAnimation(this, "windowOpacity", this);  // owned by the window
    animation->setDuration(kFadeMs);
    // Starts from the current opacity, so closing during a fade-in does not jump.
    animation->setStartValue(windowOpacity());
    animation->setEndValue(0.0);
    QObject::connect(animation, &QAbstractAnimation::finished, this, &QWidget::close);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
