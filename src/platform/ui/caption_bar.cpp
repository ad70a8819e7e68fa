/*
 * Draws a custom window caption: a title label plus minimise and close buttons laid out from the
 * right edge, where a press and drag on the bar moves the window. Each CaptionButton tracks hover
 * through enter and leave events and repaints its own glyph. The bar wires the button clicks to
 * the window and lays the buttons out again on every resize.
 */
#include "platform/ui/caption_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kButtonWidth = 40;

}  // namespace

CaptionButton::CaptionButton(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void CaptionButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CaptionButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The close button has its own fill when hovered or pressed, and then a white pen; the other
    // kind shares one hover fill.
    const bool closeHot = kind_ == Kind::Close && (hovered_ || isDown());
    if (closeHot) {
        painter.fillRect(rect(), QColor(0xE8, 0x11, 0x23));
    } else if (hovered_ || isDown()) {
        painter.fillRect(rect(), QColor(0xE5, 0xE5, 0xE5));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(closeHot ? QColor(Qt::white) : QColor(0x33, 0x33, 0x33), 1.2));
    const QPointF centre = QRectF(rect()).center();
    // Glyphs are 10 pixels across about the centre: a flat line for minimise, a cross for any
    // other kind.
    if (kind_ == Kind::Minimise) {
        painter.drawLine(centre + QPointF(-5, 0), centre + QPointF(5, 0));
    } else {
        painter.drawLine(centre + QPointF(-5, -5), centre + QPointF(5, 5));
        painter.drawLine(centre + QPointF(-5, 5), centre + QPointF(5, -5));
    }
}

CaptionBar::CaptionBar(QWidget* window)
    : QWidget(window),
      title_(new QLabel(this)),
      minimise_(new CaptionButton(CaptionButton::Kind::Minimise, this)),
      close_(new CaptionButton(CaptionButton::Kind::Close, this)) {
    title_->setTextFormat(Qt::PlainText);
    // Presses on the title pass through to the bar, so the title area starts a drag too.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(minimise_, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    QObject::connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
}

void CaptionBar::SetTitle(const QString& title) {
    title_->setText(title);
}

QString CaptionBar::Title() const {
    return title_->text();
}

void CaptionBar::resizeEvent(QResizeEvent*) {
    const int w = width();
    // Laid out from the right: at width 400, close spans 360-400, minimise 320-360 and the title
    // 10-310. A bar of width 90 or less gives the title width 0.
    close_->setGeometry(w - kButtonWidth, 0, kButtonWidth, kHeight);
    minimise_->setGeometry(w - 2 * kButtonWidth, 0, kButtonWidth, kHeight);
    title_->setGeometry(10, 0, std::max(0, w - 2 * kButtonWidth - 10), kHeight);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QWindow* handle = window()->windowHandle();
    // The window system's own move is tried first; only when it is refused or there is no native
    // window does the bar move the window itself.
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    dragging_ = true;
    // Pressed at global (500,300) with the window at (450,280), the offset is (50,20), so moving
    // to (600,320) puts the window at (550,300).
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        window()->move(event->globalPosition().toPoint() - dragOffset_);
    }
}

void CaptionBar::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void CaptionBar::SetMinimiseShown(bool shown) {
    minimise_->setVisible(shown);
}
